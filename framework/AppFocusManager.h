#pragma once
// Turns the loss of focus and the pause of the application into one event, AppPaused, raised with
// true on leaving and false on coming back, every time the platform reports either (so a listener
// may hear the same value twice in a row).
#include "engine/core/Event.h"
#include "framework/Singleton.h"

class AppFocusManager : public Singleton<AppFocusManager> {
public:
    static inline engine::Event<bool> AppPaused;

    bool IsPaused() const { return isPaused; }
    // Stores the state and raises AppPaused with it.
    void SetIsPaused(bool paused);

    void OnApplicationFocus(bool focus) override { SetIsPaused(!focus); }
    void OnApplicationPause(bool pause) override { SetIsPaused(pause); }
    bool WantsUpdates() const override { return false; }

private:
    bool isPaused = false;
};
