#pragma once
// Text through SDL2_ttf. Font names map to the DejaVu family of fonts-dejavu-core ("Default",
// with "-Bold" and "-Italic" suffixes for styles; unknown names use the default face). Runs are
// rendered white once and tinted when drawn; textures unused for a while are dropped.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextRun;

// Where a block of size w x h sits inside a box for an alignment 0..8 (upper-left, upper-centre,
// ... lower-right); window pixels, top-left origin.
glm::vec2 AlignInBox(int alignment, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec2 size);

// The font file for a font name: Bold, Italic (Oblique) or both from the suffixes.
std::filesystem::path FontFileFor(const std::string& fontName, const std::filesystem::path& folder);

class TextRenderer {
public:
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

    explicit TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontFolder = kFontFolder);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False once (logged) when SDL2_ttf or the font cannot be opened; text is then skipped.
    bool ok() const { return ok_; }

    // Draws the run inside the box (window pixels), aligned as the run says.
    void Draw(const TextRun& run, const Color& color, glm::vec2 boxMin, glm::vec2 boxMax);
    // Pixel size of a run as it would be drawn; zero when it cannot be.
    glm::ivec2 Measure(const TextRun& run);

    // Drops textures unused for more than maxIdleFrames frames.
    void EndFrame(int maxIdleFrames = 120);
    size_t cachedTextures() const { return texts_.size(); }

private:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
    };
    TTF_Font* Font(const std::string& name, float size);
    Rendered* Render(const TextRun& run);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    bool ok_ = true;
    bool warned_ = false;
    int64_t frame_ = 0;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, std::string>, Rendered> texts_;
};

}  // namespace engine
