#pragma once
// The primary pointer (mouse or first touch) and the Back key, as the game reads them each frame.
// Positions are screen pixels from the bottom-left corner. Sources report raw events; Input turns
// them into per-frame states where "down" and "up" last exactly one frame.
#include <deque>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class KeyCode {
    None,
    Escape,  // the Back key of a phone
};

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};     // pointer events only
    KeyCode key = KeyCode::None;  // key events only
};

// Polled once per frame; appends what happened since the last poll, oldest first.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// A script of events per frame for tests and headless runs. The builder writes into the current
// frame; NextFrame() moves on. Each poll plays one frame; an exhausted script reports nothing.
class ScriptedInput : public InputSource {
public:
    ScriptedInput& Press(float x, float y);
    ScriptedInput& MoveTo(float x, float y);
    ScriptedInput& Release(float x, float y);
    ScriptedInput& Release();  // where the pointer is
    ScriptedInput& Back();     // pressed and let go within the frame
    ScriptedInput& Key(KeyCode key, bool down);
    ScriptedInput& NextFrame(int frames = 1);

    // A tap: press, then release at the same place on the following frame.
    ScriptedInput& Tap(float x, float y);

    bool Finished() const { return frames_.empty(); }
    void Poll(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent>& Current();
    std::deque<std::vector<InputEvent>> frames_;
    size_t writeFrame_ = 0;  // relative to the next frame to be played
    glm::vec2 last_{0.0f};
};

class Input {
public:
    // Called by the frame loop before anything reads input.
    static void BeginFrame();
    // Not owned; nullptr means no input at all. States of the old source are cleared.
    static void SetSource(InputSource* source);
    static InputSource* source();
    // Forgets every state (tests).
    static void Reset();

    // Button 0 is the primary pointer; other buttons never report anything.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec3 mousePosition();
    static int touchCount();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
