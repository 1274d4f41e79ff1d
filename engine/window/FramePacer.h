#pragma once
// When the next frame is due at the target frame rate (60 when the rate is not positive). Frame
// deadlines advance by whole frames so the rate holds on average; a frame that comes in later
// than a whole frame starts the count again rather than rushing to catch up.
namespace engine {

class FramePacer {
public:
    static constexpr int kDefaultFrameRate = 60;

    // Seconds to wait from `now` (seconds on any steady clock); 0 when the frame is due.
    double Wait(double now, int targetFrameRate);
    void Reset() { started_ = false; }

private:
    bool started_ = false;
    double next_ = 0.0;  // when the frame last let through was due
};

}  // namespace engine
