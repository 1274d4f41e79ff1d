#pragma once
// Dear ImGui in the window, shown and hidden with F1. It holds the debug options panel: its content
// is set by the debug tools (SetPanelContent); until then the panel says it is empty. While the
// panel is shown and ImGui wants the mouse or keyboard, those events do not reach the game.
#include <functional>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class ImGuiSdlRenderer;

class DebugOverlay {
public:
    static constexpr const char* kPanelTitle = "Debug options";

    DebugOverlay(SDL_Window* window, SDL_Renderer* renderer);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool ok() const { return ok_; }
    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }

    // True when the event was the toggle or belongs to the panel.
    bool HandleEvent(const SDL_Event& event);
    // Builds and draws the panel when shown; call after the frame's items, before presenting.
    void Draw();

    // What the panel shows; an empty function restores the empty panel.
    static void SetPanelContent(std::function<void()> content);

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<ImGuiSdlRenderer> draw_;
    bool ok_ = false;
    bool visible_ = false;
};

}  // namespace engine
