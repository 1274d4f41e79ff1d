#pragma once
// The module that decides what a unit does: one routine per unit takes tasks one after another from
// a round-robin queue, runs each task's work to its end, and lets interrupting tasks (triggers: hit,
// death, stun, end of battle, pick-up, continue, wander after a drop) cut in by priority. Every
// change of step costs one frame; the interrupt test follows every step.
#include <deque>
#include <vector>

#include "engine/core/Routine.h"
#include "units/BaseCharacterModule.h"

namespace Zarnet {

class CharacterTask;
class CharacterHitTask;
class CharacterDieTask;
class CharacterMoveTask;
class MoveRandomTask;
class CharacterEndGameTask;
class CharacterStunTask;
class ContinueTask;
class CharacterPickUpTask;
class IdleTask;

class BaseCharacterController : public BaseCharacterModule {
public:
    enum class E_State { None = 0, StartTask = 1, DoingTask = 2, DoneTask = 3, OutTrigger = 4 };

    // Template data: the unit's own round-robin tasks, and its special tasks (any may be absent).
    // Every task lives in the unit's object tree.
    std::vector<CharacterTask*> taskList;
    CharacterHitTask* hitTask = nullptr;
    CharacterDieTask* dieTask = nullptr;
    CharacterMoveTask* moveTask = nullptr;
    MoveRandomTask* moveRandomTask = nullptr;
    CharacterEndGameTask* endGameTask = nullptr;
    CharacterStunTask* stunTask = nullptr;
    ContinueTask* continueTask = nullptr;
    CharacterPickUpTask* characterPickUpTask = nullptr;
    IdleTask* idleTask = nullptr;

    std::deque<CharacterTask*> tasks;
    CharacterTask* curTask = nullptr;
    // Only ever tasks of one priority, the highest that was queued.
    std::deque<CharacterTask*> triggerTasks;

    E_State curState() const { return _curState; }

    // The editor step of a unit template: the round-robin tasks and the special ones.
    void PrepareTemplate();

    void SetRoot(MainCharacter* root) override;
    // A new life: the queue rebuilt from the template, no trigger pending, the routine stopped.
    void Init() override;
    // Starts the routine; a unit whose routine already runs keeps it, with the task it has taken.
    void OnStart() override;
    void Run() { OnStart(); }
    void OnWin() override;
    void OnLose() override;
    void GetHit(MainCharacter* reason, int dmg, AnimDirection attackDirection, Item* hitFx,
                glm::vec3 hitPos) override;
    void OnDie() override;

    void AddTriggerTask(CharacterTask* triggerTask);
    virtual void OnDoneTask(CharacterTask* task);
    virtual void OnStartTask(CharacterTask* /*task*/) {}

    bool IsRunning() const;

private:
    engine::Routine Scheduler();
    // The first task of the queue that passes its rate test, or null after one round without one.
    CharacterTask* TakeNextTask();
    void StartCurrent(bool fromTrigger);
    void FinishCurrent();
    // One step of the current task's work by hand; false once it has ended (or failed, logged).
    bool AdvanceWork();

    E_State _curState = E_State::None;
    engine::Coroutine scheduler_;
    // The current task's work, stepped by hand so the controller can cut in after every step.
    engine::RoutineStepper work_;
    bool curFromTrigger_ = false;
    bool stopped_ = false;
};

}  // namespace Zarnet
