/*
 * Runs after one target, chosen once at the start, until it is reached or gone. Each frame turns
 * the unit to the target, and a player unit then steps either to it or back to its own cell.
 */
#include "units/tasks/MoveToTargetTask.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace Zarnet {

engine::Routine MoveToTargetTask::Doing() {
    target = GetTarget();
    if (!target || !root) co_return;
    const bool player = root->characterSide == CharacterSide::Player;
    if (player && std::abs(target->transform()->position().y - rootTf->position().y) > distanceLimited)
        co_return;
    StartRun();
    while (MainCharacter* t = target.get()) {
        FaceTarget(t);
        destination = t->transform()->position();
        if (player) {
            const Slot* cell = root->slot.get();
            // A unit without a cell counts as near, which also keeps the next step from reading a
            // null cell. With the cell at y = 2, a target at 5.5 is followed and one at 6 is not.
            const bool near =
                !cell || std::abs(cell->transform()->position().y - destination.y) <= distanceLimited;
            StepTowards(near ? destination : cell->transform()->position());
        }
        if (anim) anim->UpdateLayer();
        co_yield nullptr;
        if (!target || Arrived(target->transform()->position())) co_return;
    }
}

}  // namespace Zarnet
