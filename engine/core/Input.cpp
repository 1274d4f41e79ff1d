/*
 * Turns raw pointer and key events into per-frame state kept in the current World. BeginFrame
 * clears the one-frame flags, polls the source and applies its events in order; the getters then
 * read the result. ScriptedInput is a source that stores events by frame and plays one frame per
 * poll.
 */
#include "engine/core/Input.h"

#include <array>

#include "engine/core/World.h"
#include "engine/core/detail/InputState.h"

namespace engine {
namespace {

using detail::InputState;
using detail::KeyState;
constexpr size_t kKeyCount = InputState::kKeyCount;

InputState& State() {
    return World::Current().input();
}

KeyState* Key(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // A negative value casts to a huge index and is refused here too, so callers only test for
    // null.
    if (key == KeyCode::None || i >= kKeyCount) return nullptr;
    return &State().keys[i];
}

// Leaves the position and the source alone, so the pointer stays where it was when sources are
// swapped.
void ClearStates(InputState& s) {
    s.down = s.held = s.up = false;
    s.keys = {};
}

}  // namespace

// Fills gaps with empty frames: with no frames stored and writeFrame_ at 3, four are made and the
// last is returned.
std::vector<InputEvent>& ScriptedInput::Current() {
    while (frames_.size() <= writeFrame_) frames_.emplace_back();
    return frames_[writeFrame_];
}

ScriptedInput& ScriptedInput::Press(float x, float y) {
    last_ = {x, y};
    Current().push_back({InputEvent::Type::PointerDown, last_, KeyCode::None});
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(float x, float y) {
    last_ = {x, y};
    Current().push_back({InputEvent::Type::PointerMove, last_, KeyCode::None});
    return *this;
}

ScriptedInput& ScriptedInput::Release(float x, float y) {
    last_ = {x, y};
    Current().push_back({InputEvent::Type::PointerUp, last_, KeyCode::None});
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    return Release(last_.x, last_.y);
}

ScriptedInput& ScriptedInput::Key(KeyCode key, bool down) {
    Current().push_back({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, key});
    return *this;
}

// Both events land in one frame, so BeginFrame leaves down and up true and held false.
ScriptedInput& ScriptedInput::Back() {
    return Key(KeyCode::Escape, true).Key(KeyCode::Escape, false);
}

// Only moves the index, and never backwards; a frame is stored once something is written to it, so
// a trailing call does not delay Finished().
ScriptedInput& ScriptedInput::NextFrame(int frames) {
    if (frames > 0) writeFrame_ += static_cast<size_t>(frames);
    return *this;
}

// Writing stays in the release frame, so a second tap needs NextFrame() first to keep its press
// apart from this release.
ScriptedInput& ScriptedInput::Tap(float x, float y) {
    return Press(x, y).NextFrame().Release(x, y);
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    if (frames_.empty()) {
        // Time passes in an empty script too: after NextFrame(3), two polls leave the index at 1,
        // so the next event still plays on its intended frame.
        if (writeFrame_ > 0) --writeFrame_;
        return;
    }
    for (const InputEvent& e : frames_.front()) out.push_back(e);
    frames_.pop_front();
    // The index counts from the front frame, which has just gone: 2 becomes 1 and still means the
    // same frame.
    if (writeFrame_ > 0) --writeFrame_;
}

void Input::BeginFrame() {
    InputState& s = State();
    // Cleared before the source is checked, so the one-frame flags also expire without a source.
    s.down = s.up = false;
    for (KeyState& k : s.keys) k.down = k.up = false;
    if (!s.source) return;
    // Poll appends, so last frame's events must go first or they would be applied again.
    s.events.clear();
    s.source->Poll(s.events);
    for (const InputEvent& e : s.events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                s.position = e.position;
                s.down = true;
                s.held = true;
                break;
            case InputEvent::Type::PointerMove:
                s.position = e.position;
                break;
            case InputEvent::Type::PointerUp:
                s.position = e.position;
                // A release without a press (it began outside the window) is no release of ours.
                if (s.held) s.up = true;
                s.held = false;
                break;
            case InputEvent::Type::KeyDown:
                if (KeyState* k = Key(e.key)) {
                    if (!k->held) k->down = true;  // auto-repeat is not a new press
                    k->held = true;
                }
                break;
            case InputEvent::Type::KeyUp:
                if (KeyState* k = Key(e.key)) {
                    if (k->held) k->up = true;
                    k->held = false;
                }
                break;
        }
    }
}

void Input::SetSource(InputSource* source) {
    InputState& s = State();
    s.source = source;
    // A key held during the swap would otherwise stay held, as the new source may never report its
    // release.
    ClearStates(s);
}

InputSource* Input::source() {
    return State().source;
}

void Input::Reset() {
    InputState& s = State();
    s.source = nullptr;
    s.position = {0.0f, 0.0f};
    ClearStates(s);
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && State().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().up;
}

glm::vec3 Input::mousePosition() {
    return {State().position, 0.0f};
}

int Input::touchCount() {
    const InputState& s = State();
    // A press and release within one frame leave held false, so down and up count as a touch as
    // well.
    return (s.held || s.down || s.up) ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    const KeyState* k = Key(key);
    return k && k->down;
}

bool Input::GetKey(KeyCode key) {
    const KeyState* k = Key(key);
    return k && k->held;
}

bool Input::GetKeyUp(KeyCode key) {
    const KeyState* k = Key(key);
    return k && k->up;
}

}  // namespace engine
