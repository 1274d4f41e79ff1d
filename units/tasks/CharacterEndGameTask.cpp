/*
 * Picks one victory entry at random, starts it as a loop and holds the task for one length of it.
 */
#include "units/tasks/CharacterEndGameTask.h"

#include <vector>

#include "framework/CollectionUtil.h"
#include "units/CharacterAnim.h"

namespace Zarnet {

engine::Routine CharacterEndGameTask::Doing() {
    AnimInfo* victories = anim ? anim->GetAnimInfo(AnimID::Victory, 1.0f) : nullptr;
    std::vector<AnimData*> entries;
    if (victories)
        for (AnimData& d : victories->animDatas) entries.push_back(&d);
    // Without victory entries there is nothing to pick, and the task waits 0 seconds.
    AnimData* cheer = CollectionUtil::GetRandom(entries);
    if (cheer) anim->PlayAnim(cheer, true, 1.0f, true);
    co_yield Wait(cheer ? cheer->duration : 0.0f);
}

}  // namespace Zarnet
