#pragma once
// Base of every unit behaviour. A task is a component on a child object of the unit template; the
// task controller binds it to the unit, starts it, runs its work routine a step at a time, may
// interrupt it and finishes it. The base holds what the controller reads (priority, loop, rate),
// the binding to the unit and the target search the tasks share.
#include <vector>

#include "data/AnimData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Item.h"
#include "units/TaskPriority.h"
#include "units/TaskRole.h"

namespace engine {
class Transform;
}
class CharacterAnim;
class MainCharacter;

namespace Zarnet {

class CharacterTask : public Item {
public:
    // The unit and its modules live in one object tree with the task.
    MainCharacter* root = nullptr;
    engine::Transform* rootTf = nullptr;
    CharacterAnim* anim = nullptr;
    // Another unit: a handle, it may die or be merged away while the task runs.
    engine::Ref<MainCharacter> target;
    TaskPriority priority = TaskPriority::Idle;
    float coolDown = 0;  // seconds of game time, for the default work routine
    bool loop = false;   // back to the end of the round-robin queue once finished
    float rate = 1;      // chance of being taken when its turn comes

    bool WantsUpdates() const override { return false; }

    // How the controller files the task; a special task's class declares its role as kRole.
    virtual TaskRole role() const { return TaskRole::Round; }

    virtual void SetRoot(MainCharacter* root);
    virtual void Setup(MainCharacter* root);
    // The controller starts the task: the running task's object is marked in the hierarchy.
    virtual void Run();
    // The work, advanced once a frame by the controller.
    virtual engine::Routine Doing();
    // Finished, at its end or interrupted.
    virtual void Done();
    virtual bool CanTrigger(const CharacterTask* triggerTask) const;
    virtual bool CheckRate();
    virtual std::vector<MainCharacter*> GetAllTargetsInRange(float range);
    virtual MainCharacter* GetFirstTargetInRange(float attackRange);
    // The nearest living, targetable opponent in the live registry; ties go to the first registered.
    virtual MainCharacter* GetTarget();
    // The target or the unit itself has no hit points left (or there is no target).
    virtual bool CheckStop();

protected:
    // A game-time wait stepped once a frame, so the controller can cut in at every frame; a wait of
    // zero (or less) still lasts a frame.
    static engine::Routine Wait(float seconds);
    // The attack entry of a run: a ranged-kind enemy takes the last, everyone else one of all but
    // the last (the only one when there is one); null without attack entries.
    AnimData* ChooseAttackEntry();
    // Left when the target stands to the unit's left, else Right.
    void FaceTarget(const MainCharacter* t);
    // Dead and pooled or destroyed: no longer a unit of this battle.
    static bool Gone(const MainCharacter* t);
    float DistanceTo(const MainCharacter* t) const;
    bool IsRangedKind() const;
    bool IsEnemy() const;
};

}  // namespace Zarnet
