#include "units/BaseCharacterController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "units/MainCharacter.h"
#include "units/tasks/CharacterDieTask.h"
#include "units/tasks/CharacterEndGameTask.h"
#include "units/tasks/CharacterHitTask.h"
#include "units/tasks/CharacterMoveTask.h"
#include "units/tasks/CharacterPickUpTask.h"
#include "units/tasks/CharacterStunTask.h"
#include "units/tasks/ContinueTask.h"
#include "units/tasks/IdleTask.h"
#include "units/tasks/MoveRandomTask.h"

namespace Zarnet {

namespace {

// The task in T's role; the role names its class, so that task is a T.
template <class T>
T* FirstIn(const std::vector<CharacterTask*>& all) {
    for (CharacterTask* t : all)
        if (t->role() == T::kRole) return static_cast<T*>(t);
    return nullptr;
}

}  // namespace

void BaseCharacterController::PrepareTemplate() {
    const std::vector<CharacterTask*> all = gameObject()->GetComponentsInChildren<CharacterTask>(true);
    taskList.clear();
    for (CharacterTask* t : all)
        // Special tasks only run as triggers or are queued by side, never from the template's own list.
        if (t->enabled() && t->gameObject()->activeSelf() && t->role() == TaskRole::Round)
            taskList.push_back(t);
    hitTask = FirstIn<CharacterHitTask>(all);
    dieTask = FirstIn<CharacterDieTask>(all);
    moveTask = FirstIn<CharacterMoveTask>(all);
    moveRandomTask = FirstIn<MoveRandomTask>(all);
    endGameTask = FirstIn<CharacterEndGameTask>(all);
    stunTask = FirstIn<CharacterStunTask>(all);
    continueTask = FirstIn<ContinueTask>(all);
    characterPickUpTask = FirstIn<CharacterPickUpTask>(all);
    idleTask = FirstIn<IdleTask>(all);
}

void BaseCharacterController::SetRoot(MainCharacter* newRoot) {
    BaseCharacterModule::SetRoot(newRoot);
    for (CharacterTask* t : taskList) t->SetRoot(newRoot);
    if (hitTask) hitTask->SetRoot(newRoot);
    if (dieTask) dieTask->SetRoot(newRoot);
    if (stunTask) stunTask->SetRoot(newRoot);
}

void BaseCharacterController::Init() {
    BaseCharacterModule::Init();
    // A new life never carries on with the routine or the task of an earlier one.
    if (scheduler_) StopCoroutine(scheduler_);
    scheduler_ = {};
    work_.Clear();
    curTask = nullptr;
    stopped_ = false;
    _curState = E_State::None;

    tasks.assign(taskList.begin(), taskList.end());
    if (root && root->characterSide == CharacterSide::Enemy) {
        if (moveRandomTask) tasks.push_back(moveRandomTask);
        if (moveTask) tasks.push_back(moveTask);
    } else if (idleTask) {
        tasks.push_back(idleTask);
    }
    for (CharacterTask* t : tasks) t->Setup(root);
    if (hitTask) hitTask->Setup(root);
    if (dieTask) dieTask->Setup(root);
    if (stunTask) stunTask->Setup(root);
    triggerTasks.clear();
}

bool BaseCharacterController::IsRunning() const {
    return scheduler_ && engine::Engine::IsCoroutineRunning(scheduler_);
}

void BaseCharacterController::OnStart() {
    BaseCharacterModule::OnStart();
    // Told Start twice (by a wave spawner and on its first frame): a restart would drop the task
    // just taken from the queue.
    if (IsRunning()) return;
    StopAllCoroutines();
    scheduler_ = StartCoroutine(Scheduler());
}

void BaseCharacterController::OnWin() {
    if (root && root->characterSide == CharacterSide::Player && endGameTask) AddTriggerTask(endGameTask);
}

void BaseCharacterController::OnLose() {
    if (root && root->characterSide == CharacterSide::Enemy && endGameTask) AddTriggerTask(endGameTask);
}

void BaseCharacterController::GetHit(MainCharacter*, int, AnimDirection, Item*, glm::vec3) {
    if (hitTask) AddTriggerTask(hitTask);
}

void BaseCharacterController::OnDie() {
    if (!dieTask) return;
    if (root) dieTask->SetAttackDirection(root->attackDirection);
    AddTriggerTask(dieTask);
}

void BaseCharacterController::AddTriggerTask(CharacterTask* triggerTask) {
    if (!triggerTask) return;
    triggerTask->Setup(root);
    std::erase_if(triggerTasks,
                  [triggerTask](CharacterTask* t) { return typeid(*t) == typeid(*triggerTask); });
    triggerTasks.push_back(triggerTask);
    TaskPriority highest = triggerTasks.front()->priority;
    for (CharacterTask* t : triggerTasks) highest = std::max(highest, t->priority);
    std::erase_if(triggerTasks, [highest](CharacterTask* t) { return t->priority != highest; });
}

void BaseCharacterController::OnDoneTask(CharacterTask* task) {
    if (task->priority != TaskPriority::Die) return;
    _curState = E_State::None;
    curTask = nullptr;
    triggerTasks.clear();
    stopped_ = true;
}

CharacterTask* BaseCharacterController::TakeNextTask() {
    for (size_t tries = tasks.size(); tries > 0; --tries) {
        CharacterTask* head = tasks.front();
        tasks.pop_front();
        if (head->CheckRate()) return head;
        tasks.push_back(head);
    }
    return nullptr;
}

void BaseCharacterController::StartCurrent(bool fromTrigger) {
    curFromTrigger_ = fromTrigger;
    curTask->Run();
    OnStartTask(curTask);
    work_ = engine::RoutineStepper(curTask->Doing());
}

void BaseCharacterController::FinishCurrent() {
    CharacterTask* task = curTask;
    work_.Clear();
    if (!task) return;
    task->Done();
    // A looping task run as a trigger is still (or again) in the queue; appending it would grow
    // the queue by one every time it is triggered.
    if (task->loop && !curFromTrigger_) tasks.push_back(task);
    curFromTrigger_ = false;
    OnDoneTask(task);
}

bool BaseCharacterController::AdvanceWork() {
    try {
        return work_.Step();
    } catch (const std::exception& e) {
        engine::Debug::LogError("Task " + curTask->gameObject()->name() + " failed: " + e.what());
    } catch (...) {
        engine::Debug::LogError("Task " + curTask->gameObject()->name() + " failed");
    }
    work_.Clear();
    return false;
}

engine::Routine BaseCharacterController::Scheduler() {
    curTask = nullptr;
    curFromTrigger_ = false;
    work_.Clear();
    E_State step = E_State::StartTask;
    _curState = step;
    while (true) {
        // The task's own wait (normally the next frame) becomes the controller's; held where the
        // task keeps it, as nothing steps the task again before this routine yields.
        const engine::YieldInstruction* passOn = nullptr;
        E_State next = step;
        switch (step) {
            case E_State::StartTask:
                if (!curTask) curTask = TakeNextTask();
                // Nothing passed its rate (or nothing is queued): try again next frame.
                if (curTask) {
                    StartCurrent(false);
                    next = E_State::DoingTask;
                }
                break;
            case E_State::DoingTask:
                if (AdvanceWork()) {
                    passOn = &work_.Current();
                } else {
                    next = E_State::DoneTask;
                }
                break;
            case E_State::DoneTask:
                FinishCurrent();
                curTask = nullptr;
                next = E_State::StartTask;
                break;
            case E_State::OutTrigger:
                FinishCurrent();
                curTask = triggerTasks.empty() ? nullptr : triggerTasks.front();
                if (curTask) {
                    triggerTasks.pop_front();
                    StartCurrent(true);
                    next = E_State::DoingTask;
                } else {
                    next = E_State::StartTask;
                }
                break;
            case E_State::None:
                break;
        }
        // The die task returned the unit to its pool: nothing more runs.
        if (stopped_) co_return;
        if (!triggerTasks.empty() && (!curTask || curTask->CanTrigger(triggerTasks.front()))) {
            next = E_State::OutTrigger;
            passOn = nullptr;
        }
        step = next;
        _curState = next;
        if (passOn && !std::holds_alternative<engine::NextFrame>(*passOn)) {
            co_yield *passOn;
        } else {
            co_yield nullptr;
        }
    }
}

}  // namespace Zarnet
