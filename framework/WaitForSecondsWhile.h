#pragma once
// Waits while a condition holds, for at most delay seconds of game time from when it was made.
#include <functional>
#include <optional>

#include "engine/core/Routine.h"

class WaitForSecondsWhile : public engine::CustomYieldInstruction {
public:
    WaitForSecondsWhile(std::function<bool()> predicate, float delay);

    // False as soon as the predicate is false (or missing); else true until the game clock passes
    // lastTrue + delay.
    bool keepWaiting() override;

    std::optional<float> lastTrue;
    float delay;
    std::function<bool()> predicate;
};
