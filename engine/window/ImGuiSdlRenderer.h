#pragma once
// Dear ImGui's draw lists through an SDL_Renderer (SDL_RenderGeometryRaw). The Debian package ships
// the SDL2 platform part of ImGui in its library but not a renderer for SDL_Renderer, so this is
// ours: the font atlas as one texture, each command clipped to its rectangle.
struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;

namespace engine {

class ImGuiSdlRenderer {
public:
    // Needs a current ImGui context; builds the font texture.
    bool Init(SDL_Renderer* renderer);
    void Shutdown();
    void Render(const ImDrawData* data);

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* font_ = nullptr;
};

}  // namespace engine
