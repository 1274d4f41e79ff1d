#include "engine/window/FramePacer.h"

namespace engine {

double FramePacer::Wait(double now, int targetFrameRate) {
    const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
    const double due = next_ + period;
    if (!started_ || now - due > period) {
        started_ = true;
        next_ = now;  // the first frame, or one after a stall, goes at once
        return 0.0;
    }
    next_ = due;
    return due > now ? due - now : 0.0;
}

}  // namespace engine
