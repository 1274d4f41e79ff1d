#pragma once
// The shape the heroes' own attacks share: find a target, choose an attack entry, then swing, hit
// and rest in a loop until the target dies, leaves the range or the task is stopped. Each hero's
// attack says which entry it chooses, how fast it swings, when its hit lands, what a player unit
// launches and how fast it rests; on the enemy side every one of them hits directly.
#include "units/CharacterTask.h"

namespace engine {
class Transform;
}

namespace Zarnet {

class HeroAttackTask : public CharacterTask {
public:
    HeroAttackTask() { priority = TaskPriority::Attack; }

    // Template data: the hand bones where projectiles start.
    engine::Transform* boneTay = nullptr;
    engine::Transform* boneTayXuong = nullptr;
    // The damage of the chosen entry; the projectiles' reports read it when they land.
    int dmg = 0;

    engine::Routine Doing() override;
    // A projectile's report: the unit it struck takes the task's damage, unless it is dying.
    virtual void OnHit(MainCharacter* hitCharacter);

protected:
    // Where the stop test of a swing is made.
    enum class StopTest { AfterDelay, BeforeSwing, BeforeDelay };

    // The entry of a run (or of a pass, when chosen on every pass); null without attack entries.
    virtual AnimData* ChooseEntry() { return ChooseAttackEntry(); }
    virtual bool ChoosesEveryPass() const { return false; }
    virtual float SwingScale() const { return 1.0f; }
    virtual float HitDelay(const AnimData& entry) const { return entry.animEvent; }
    virtual StopTest StopTestAt() const { return StopTest::AfterDelay; }
    virtual float RestScale() const { return 1.0f; }
    // Right after the swing starts.
    virtual void OnSwingStart(AnimData& /*entry*/) {}
    // The hit, once the hit delay has passed.
    virtual void Hit(AnimData& entry) = 0;
    // The damage a report deals.
    virtual int ReportDamage() const { return dmg; }

    // The target's GetHit with the entry's damage and direction; nothing when the target is gone.
    void DirectHit(const AnimData& entry);
    bool IsPlayer() const { return root && !IsEnemy(); }
    // The second entry for a ranged-kind enemy, the first for everyone else.
    AnimData* SecondForRangedEnemy();
    // Whether the entry is the first of the unit's attack list.
    bool IsFirstEntry(const AnimData* entry);

    static constexpr const char* kShootSound = "Shoot";
};

}  // namespace Zarnet
