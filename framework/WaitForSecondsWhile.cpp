#include "framework/WaitForSecondsWhile.h"

#include "engine/core/Time.h"

WaitForSecondsWhile::WaitForSecondsWhile(std::function<bool()> predicate, float delay)
    : lastTrue(engine::Time::time()), delay(delay), predicate(std::move(predicate)) {}

bool WaitForSecondsWhile::keepWaiting() {
    if (!predicate || !predicate()) return false;
    return !(engine::Time::time() > *lastTrue + delay);
}
