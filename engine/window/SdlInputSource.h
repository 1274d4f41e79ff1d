#pragma once
// The window's input as the engine's pointer and Back key: the left mouse button or the first
// finger is the pointer, Escape (or a keyboard's Back key) is Back. Positions turn into screen
// pixels from the bottom-left. The window feeds it every SDL event; the frame loop polls it.
#include <cstdint>
#include <vector>

#include "engine/core/Input.h"

union SDL_Event;

namespace engine {

class SdlInputSource final : public InputSource {
public:
    // The height of the drawing area in pixels, to turn SDL's top-left rows into bottom-left ones.
    void SetScreenSize(int width, int height);
    // True when the event was input for the game.
    bool Feed(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& out) override;

    // Lets go of a held pointer (focus lost, or the debug panel took the mouse).
    void Cancel();
    bool pointerDown() const { return down_; }

private:
    glm::vec2 FromWindow(float x, float y) const;
    void Push(InputEvent::Type type, glm::vec2 position);

    int width_ = 1;
    int height_ = 1;
    bool down_ = false;
    int64_t finger_ = -1;  // the finger that drives the pointer, -1 for none
    glm::vec2 last_{0.0f};
    std::vector<InputEvent> pending_;
};

}  // namespace engine
