/*
 * Turns SDL mouse, finger and key events into InputEvents queued in pending_, which Poll hands
 * over and empties. Mouse and fingers share one pointer: down_ tells whether it is held, and
 * finger_ which finger took it. A press that comes while it is held is dropped. SetScreenSize must
 * have been given the current size before Feed, or positions come out wrong.
 */
#include "engine/window/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

void SdlInputSource::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

glm::vec2 SdlInputSource::FromWindow(float x, float y) const {
    // With a height of 720, SDL's row 0 becomes 719 and row 719 becomes 0.
    return {x, static_cast<float>(height_ - 1) - y};
}

void SdlInputSource::Push(InputEvent::Type type, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    pending_.push_back(e);
    last_ = position;
}

void SdlInputSource::Cancel() {
    if (!down_) return;
    // There is no event to take a position from, so the release lands where the pointer was last
    // reported.
    Push(InputEvent::Type::PointerUp, last_);
    down_ = false;
    finger_ = -1;
}

bool SdlInputSource::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive once as fingers; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const glm::vec2 p =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool press = event.type == SDL_MOUSEBUTTONDOWN;
            // Also drops a release while nothing is held, such as the real mouse-up that arrives
            // after Cancel already sent one.
            if (press == down_) return false;
            Push(press ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, p);
            down_ = press;
            return true;
        }
        case SDL_MOUSEMOTION:
            // Motion passes without a button held too, but not while a finger has the pointer.
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) return false;
            Push(InputEvent::Type::PointerMove,
                 FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is
            // 640.
            const glm::vec2 p = FromWindow(event.tfinger.x * static_cast<float>(width_),
                                           event.tfinger.y * static_cast<float>(height_));
            const int64_t id = event.tfinger.fingerId;
            if (event.type == SDL_FINGERDOWN) {
                if (down_) return false;  // a second finger does not move the pointer
                finger_ = id;
                down_ = true;
                Push(InputEvent::Type::PointerDown, p);
                return true;
            }
            // Ignores the other fingers, and this one too once Cancel has reset finger_ to -1.
            if (id != finger_) return false;
            if (event.type == SDL_FINGERMOTION) {
                Push(InputEvent::Type::PointerMove, p);
            } else {
                Push(InputEvent::Type::PointerUp, p);
                down_ = false;
                finger_ = -1;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = event.key.keysym.sym;
            // Repeats are dropped, so holding the key gives a single KeyDown.
            if ((k != SDLK_ESCAPE && k != SDLK_AC_BACK) || event.key.repeat) return false;
            InputEvent e;
            e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = KeyCode::Escape;
            pending_.push_back(e);
            return true;
        }
        default:
            return false;
    }
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine
