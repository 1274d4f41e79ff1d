#pragma once
// The priority scale of unit tasks: a trigger interrupts a running task of lower priority, and the
// queue of pending triggers keeps only those of the highest priority.
namespace Zarnet {

enum class TaskPriority : int {
    Idle = 0,
    Move = 100,
    MoveRandom = 101,
    Attack = 200,
    Skill = 300,
    Ultimate = 301,
    TocBien = 302,
    Hit = 400,
    HitLoop = 401,
    HitSkill = 450,
    Wait = 451,
    Stun = 452,
    PickUp = 453,
    Continue = 454,
    IdleNew = 455,
    Die = 500,
    PlayerAppear = 520,
    Win = 550,
};

}  // namespace Zarnet
