#pragma once
// A game-time wait stepped once a frame by the routine that waits on it (the unit task controller
// drives its routines itself). Its clock starts when it is made, not when the wait begins.
#include "engine/core/Routine.h"

class MyWaitForSeconds {
public:
    explicit MyWaitForSeconds(float _seconds);

    float seconds;
    double startTime;  // the game clock when the wait was made

    // One step: true while the game clock has moved less than seconds since startTime.
    bool MoveNext() const;
    // Always empty: each step lasts one frame.
    engine::YieldInstruction Current() const { return engine::NextFrame{}; }
    void Reset();

    // As a nested routine: co_yield MyWaitForSeconds(0.5f);
    operator engine::Routine() const;
};
