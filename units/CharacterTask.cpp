/*
 * Supplies the default life of a task and the helpers its subclasses build on. Setup binds it to a
 * unit, Run marks its object's name, Doing is stepped once a frame, and Done removes the mark.
 * Target searches come in two kinds: the range queries measure horizontal distance among the
 * AllEnemy units, while GetTarget asks for the nearest opponent of the unit's own side.
 */
#include "units/CharacterTask.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/ItemType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/CollectionUtil.h"
#include "framework/MyWaitForSeconds.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

void CharacterTask::SetRoot(MainCharacter* newRoot) {
    root = newRoot;
    rootTf = newRoot ? newRoot->transform() : nullptr;
}

// Unlike SetRoot, this also looks up the animation module, which facing, attack choice and
// GetAllTargetsInRange depend on.
void CharacterTask::Setup(MainCharacter* newRoot) {
    root = newRoot;
    anim = newRoot ? newRoot->GetModule<CharacterAnim>() : nullptr;
    rootTf = newRoot ? newRoot->transform() : nullptr;
}

void CharacterTask::Run() {
    gameObject()->SetName(gameObject()->name() + "+++++");
}

engine::Routine CharacterTask::Doing() {
    float waited = 0;
    do {
        // Yields before counting, so even a coolDown of 0 lasts a frame. With coolDown 0.03 and
        // frames of 0.02, waited reaches 0.02, then 0.04, and the task ends on the second.
        co_yield nullptr;
        waited += engine::Time::deltaTime();
    } while (waited <= coolDown);
}

void CharacterTask::Done() {
    // Most tasks never marked their name; those keep it without a copy.
    if (gameObject()->name().find('+') == std::string::npos) return;
    std::string name = gameObject()->name();
    // Removes every plus sign, not just the five Run added, so a task's own name must not contain
    // one.
    std::erase(name, '+');
    gameObject()->SetName(std::move(name));
}

bool CharacterTask::CanTrigger(const CharacterTask* triggerTask) const {
    // Strictly lower: a task of equal priority does not give way.
    return triggerTask && priority < triggerTask->priority;
}

bool CharacterTask::CheckRate() {
    return engine::Random::value() <= rate;
}

std::vector<MainCharacter*> CharacterTask::GetAllTargetsInRange(float range) {
    std::vector<MainCharacter*> out;
    if (!root || !anim) return out;
    const float x = rootTf->position().x;
    const bool right = anim->GetDirection() == Direction::Right;
    for (MainCharacter* c : ILiveContentPoolable::GetAll<MainCharacter>(QueryID::AllEnemy)) {
        if (c->IsInState(BaseCharacter::State::Die)) continue;
        const float cx = c->transform()->position().x;
        // Only units strictly ahead count; one at the same x is skipped whichever way the unit
        // faces. At x = 2 facing right with range 3, a unit at 4 is taken, one at 1 is not.
        if (right ? cx <= x : cx >= x) continue;
        if (std::abs(cx - x) <= range) out.push_back(c);
    }
    return out;
}

MainCharacter* CharacterTask::GetFirstTargetInRange(float attackRange) {
    if (!root) return nullptr;
    const float x = rootTf->position().x;
    for (MainCharacter* c : ILiveContentPoolable::GetAll<MainCharacter>(QueryID::AllEnemy)) {
        if (c->IsInState(BaseCharacter::State::Die)) continue;
        // Returns the first match in query order, which need not be the nearest, and ignores
        // facing.
        if (std::abs(c->transform()->position().x - x) <= attackRange) return c;
    }
    return nullptr;
}

MainCharacter* CharacterTask::GetTarget() {
    if (!root) return nullptr;
    // Most tasks ask every frame, and the last pick is usually still the nearest.
    return MainCharacter::NearestOpponent(transform()->position(), root->characterSide, false, target.get());
}

bool CharacterTask::CheckStop() {
    MainCharacter* t = target.get();
    return !t || !root || t->hp() <= 0 || root->hp() <= 0;
}

engine::Routine CharacterTask::Wait(float seconds) {
    MyWaitForSeconds wait(seconds);
    do {
        co_yield nullptr;
    } while (wait.MoveNext());
}

AnimData* CharacterTask::ChooseAttackEntry() {
    AnimInfo* attacks = anim ? anim->GetAnimInfo(AnimID::Attack, 1.0f) : nullptr;
    if (!attacks || attacks->animDatas.empty()) return nullptr;
    auto& entries = attacks->animDatas;
    const int count = static_cast<int>(entries.size());
    if (IsRangedKind() && IsEnemy()) return &entries.back();
    // The upper bound is exclusive: with three entries this draws 0 or 1, so the last is left out.
    const int i = count > 1 ? CollectionUtil::RandomInt(0, count - 1) : 0;
    return &entries[static_cast<size_t>(i)];
}

void CharacterTask::FaceTarget(const MainCharacter* t) {
    if (!anim || !t || !rootTf) return;
    anim->SetDirection(t->transform()->position().x < rootTf->position().x ? Direction::Left
                                                                           : Direction::Right);
}

bool CharacterTask::Gone(const MainCharacter* t) {
    return !t || t->IsDestroyRequested() || !t->IsRegistered();
}

float CharacterTask::DistanceTo(const MainCharacter* t) const {
    // Full 3D distance, height included. Neither pointer is checked, so callers must have a bound
    // unit and a non-null target.
    return glm::distance(rootTf->position(), t->transform()->position());
}

bool CharacterTask::IsRangedKind() const {
    return root && ItemType::IsRange(root->id);
}

bool CharacterTask::IsEnemy() const {
    return root && root->characterSide == CharacterSide::Enemy;
}

}  // namespace Zarnet
