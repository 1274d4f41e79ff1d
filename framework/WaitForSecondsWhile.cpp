/*
 * The time limit counts from construction and is not restarted here, while the predicate is asked
 * again at each check, before the clock.
 */
#include "framework/WaitForSecondsWhile.h"

#include "engine/core/Time.h"

WaitForSecondsWhile::WaitForSecondsWhile(std::function<bool()> predicate_, float delay_)
    : lastTrue(engine::Time::time()), delay(delay_), predicate(std::move(predicate_)) {}

bool WaitForSecondsWhile::keepWaiting() {
    if (!predicate || !predicate()) return false;
    return !(engine::Time::time() > *lastTrue + delay);
}
