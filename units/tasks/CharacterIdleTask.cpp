/*
 * Waits a frame, picks an idle entry by side, kind and facing, and starts it looping. The task
 * ends right after the start, so the animation runs on without it.
 */
#include "units/tasks/CharacterIdleTask.h"

#include <vector>

#include "data/ItemType.h"
#include "framework/CollectionUtil.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine CharacterIdleTask::Doing() {
    co_yield nullptr;
    // A task that already has a target does not idle.
    if (target || !root || !anim) co_return;
    if (root->IsInState(BaseCharacter::State::Win) || root->IsInState(BaseCharacter::State::Lose)) co_return;
    AnimInfo* idles = anim->GetAnimInfo(AnimID::Idle, 1.0f);
    if (!idles || idles->animDatas.empty()) co_return;
    AnimData* idle = &idles->animDatas.front();
    // A player's ranged unit takes a random idle, a player's other units the first one. The enemy
    // side goes by its facing and keeps the first for any other direction.
    if (root->characterSide == CharacterSide::Player) {
        if (ItemType::IsRange(root->id)) {
            std::vector<AnimData*> all;
            for (AnimData& d : idles->animDatas) all.push_back(&d);
            idle = CollectionUtil::GetRandom(all);
        }
    } else if (anim->GetDirection() == Direction::Len) {
        idle = anim->GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f);
    } else if (anim->GetDirection() == Direction::Xuong) {
        idle = anim->GetAnimData(AnimID::Idle, AnimDirection::Xuong, 1.0f);
    }
    anim->PlayAnim(idle, true, 1.0f, true);
}

}  // namespace Zarnet
