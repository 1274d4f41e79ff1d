#pragma once
// What a task is to the task controller. Round tasks make up a unit's round-robin queue; every other
// role names the one task class the controller keeps in that role's slot and runs as a trigger or
// queues by side.
namespace Zarnet {

enum class TaskRole {
    Round,
    Hit,
    Die,
    Stun,
    PickUp,
    Continue,
    EndGame,
    Move,
    MoveRandom,
    MoveToTarget,  // special but kept in no slot: no controller queues it
    Idle,
};

}  // namespace Zarnet
