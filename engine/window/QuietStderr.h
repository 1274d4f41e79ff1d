#pragma once
// Shuts the process's error stream while it lives. The libraries under SDL (ALSA, Wayland, ...)
// print their own complaints while SDL probes them; the caller reports the outcome once instead.
namespace engine {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
