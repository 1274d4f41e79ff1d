#pragma once
// Draws the render system's frame with an SDL_Renderer: sprites (textures of the generated art,
// flipped and tinted), flat quads, line strips with width, meshes as their material's image,
// skeletons as their unit image (SkeletonPoser) and text through SDL2_ttf. World items go through
// their camera's view, screen-space items are pixels from the bottom-left. The first view's
// background clears the frame.
//
// EndFrame runs the overlay hooks (the debug panel), takes a requested screenshot and presents.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/window/DrawGeometry.h"
#include "engine/window/SkeletonPoser.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache;
class TextRenderer;

class SdlRenderBackend final : public IRenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    void BeginFrame(const FrameInfo& frame) override;
    void Draw(const DrawItem& item) override;
    void EndFrame() override;

    // Drawn after the frame's items, before the screenshot and the present (debug panel).
    void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    // Saved at the end of the next frame (PNG for a .png name, else BMP); the result is logged.
    void RequestScreenshot(std::filesystem::path path);
    bool screenshotPending() const { return screenshot_.has_value(); }
    // Present after each frame (on by default).
    void SetPresent(bool present) { present_ = present; }

    SkeletonPoser& skeletons() { return poser_; }
    TextRenderer& text() { return *text_; }
    TextureCache& textures() { return *textures_; }
    int itemsDrawn() const { return itemsDrawn_; }

private:
    const CameraParams* ViewParams(int view) const;
    void DrawTriangles(SDL_Texture* texture);
    // An axis-aligned single-colour quad as a rectangle copy or fill; false when it is not one.
    bool DrawBlit(SDL_Texture* texture);
    // After a mirrored quad: the sprite's upright part drawn again the right way round.
    void DrawUpright(const std::array<glm::vec2, 4>& corners, const std::string& sprite, const Color& color,
                     SDL_Texture* texture);
    void DrawQuad(const DrawItem& item, const std::array<glm::vec3, 4>& quad, const std::string& sprite,
                  bool flipX, const Color& color);
    void DrawLine(const DrawItem& item);
    void DrawText(const DrawItem& item);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    SkeletonPoser poser_;
    FrameInfo frame_;
    Triangles tris_;
    std::function<void()> overlay_;
    std::optional<std::filesystem::path> screenshot_;
    bool software_ = false;
    bool present_ = true;
    int itemsDrawn_ = 0;
};

}  // namespace engine
