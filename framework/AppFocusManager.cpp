/*
 * IsPaused already gives the new value when AppPaused is raised.
 */
#include "framework/AppFocusManager.h"

void AppFocusManager::SetIsPaused(bool paused) {
    isPaused = paused;
    AppPaused.Invoke(paused);
}
