/*
 * Detaches run-time listeners by visiting the hub's events through ForEachEvent.
 */
#include "framework/GameEvent.h"

void GameEvent::ClearDelegates() {
    ForEachEvent([](std::string_view, auto& event) { event.RemoveAllListeners(); });
}
