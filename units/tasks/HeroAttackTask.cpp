/*
 * Runs the common loop of the hero attacks: swing, hit, rest. ChooseEntry, OnSwingStart, HitDelay
 * and Hit fill in what differs, and StopTestAt sets where a pass tests for a stop once more. The
 * target is taken once, before the loop, and tested for life and range in each pass. The methods
 * after Doing are helpers for these steps.
 */
#include "units/tasks/HeroAttackTask.h"

#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine HeroAttackTask::Doing() {
    target = GetTarget();
    if (!target || !anim || !root) co_return;
    AnimData* entry = nullptr;
    AnimData* idle = nullptr;
    // The entry is chosen either here, once for the whole task, or anew in each pass; dmg is set
    // along with it.
    if (!ChoosesEveryPass()) {
        entry = ChooseEntry();
        idle = anim->GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f);
        if (!entry) co_return;
        dmg = entry->dmg;
    }
    FaceTarget(target.get());
    while (true) {
        if (CheckStop()) co_return;
        if (ChoosesEveryPass()) {
            entry = ChooseEntry();
            idle = anim->GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f);
            if (!entry) co_return;
            dmg = entry->dmg;
        }
        if (Gone(target.get()) || DistanceTo(target.get()) > entry->attackRange) co_return;
        anim->UpdateLayer();
        // At most one of the three extra tests applies in a pass; the later it lies, the more of
        // the swing has already happened.
        if (StopTestAt() == StopTest::BeforeSwing && CheckStop()) co_return;
        anim->PlayAnim(entry, false, SwingScale(), true);
        if (StopTestAt() == StopTest::BeforeDelay && CheckStop()) co_return;
        OnSwingStart(*entry);
        // Read once, so that both waits add up to the entry's duration: a delay of 0.4 s in 1.0 s
        // leaves 0.6 s.
        const float delay = HitDelay(*entry);
        co_yield Wait(delay);
        // A stop found here drops the hit, although the swing has been played.
        if (StopTestAt() == StopTest::AfterDelay && CheckStop()) co_return;
        Hit(*entry);
        co_yield Wait(entry->duration - delay);
        if (idle) anim->PlayAnim(idle, false, RestScale(), true);
        co_yield Wait(idle ? idle->duration : 0.0f);
    }
}

void HeroAttackTask::OnHit(MainCharacter* hitCharacter) {
    if (!hitCharacter || hitCharacter->IsInState(BaseCharacter::State::Die)) return;
    hitCharacter->GetHit(root, ReportDamage(), AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
}

// Strikes without a shot, with the damage and direction of the entry itself; a target that is gone
// is left alone.
void HeroAttackTask::DirectHit(const AnimData& entry) {
    MainCharacter* t = target.get();
    if (Gone(t)) return;
    t->GetHit(root, entry.dmg, entry.direction, nullptr, glm::vec3(0.0f));
}

AnimData* HeroAttackTask::SecondForRangedEnemy() {
    AnimInfo* attacks = anim ? anim->GetAnimInfo(AnimID::Attack, 1.0f) : nullptr;
    if (!attacks || attacks->animDatas.empty()) return nullptr;
    auto& entries = attacks->animDatas;
    // Templates give a ranged enemy two entries at least; with one, that one is all there is.
    if (IsRangedKind() && IsEnemy()) return &entries[entries.size() > 1 ? 1 : 0];
    return &entries.front();
}

bool HeroAttackTask::IsFirstEntry(const AnimData* entry) {
    // Compares addresses, not contents: an entry counts as first only if it lies in the unit's own
    // data.
    const AnimInfo* attacks = root && root->data ? root->data->GetAnimInfo(AnimID::Attack) : nullptr;
    return attacks && !attacks->animDatas.empty() && entry == &attacks->animDatas.front();
}

}  // namespace Zarnet
