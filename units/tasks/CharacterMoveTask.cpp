/*
 * Computes a standing place beside the target in every frame and, for the enemy side, steps
 * towards it until it is reached, the target is gone or the vertical gap grows too large.
 */
#include "units/tasks/CharacterMoveTask.h"

#include <algorithm>
#include <cmath>

#include "data/ItemType.h"
#include "engine/core/Transform.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine CharacterMoveTask::Doing() {
    target = GetTarget();
    MainCharacter* t = target.get();
    if (!t || !root) co_return;
    if (std::abs(t->transform()->position().y - transform()->position().y) >= kMaxGap) co_return;
    // A player's ranged hero never approaches.
    if (!ItemType::IsMeele(root->id) && !IsEnemy()) co_return;
    const AnimData* entry = ChooseAttackEntry();
    if (!entry) co_return;
    // Half a unit inside the range: with an attackRange of 2 the unit stops 1.5 beside the target.
    const float reach = entry->attackRange - 0.5f;
    // The side is fixed before the loop, so the unit does not swap sides on the way.
    const float offset = t->transform()->position().x < rootTf->position().x ? reach : -reach;
    StartRun();
    while (true) {
        target = GetTarget();
        t = target.get();
        if (!t) co_return;
        FaceTarget(t);
        destination = t->transform()->position() + glm::vec3(offset, 0.0f, 0.0f);
        destination.x = std::clamp(destination.x, BattleMinX(), BattleMaxX());
        if (IsEnemy()) {
            distance = std::abs(t->transform()->position().y - transform()->position().y);
            if (distance >= kMaxGap) co_return;
            StepTowards(destination);
        }
        if (anim) anim->UpdateLayer();
        co_yield nullptr;
        // Tested after the yield, so even a unit already in place spends one frame here.
        if (Arrived(destination)) co_return;
    }
}

}  // namespace Zarnet
