// The game screen's launches of the active skills: each picks its target among the live enemies,
// emits its skill object tilted like the board and hands it the skill's damage from the profile.
#include <vector>

#include "board/GameManager.h"
#include "data/User.h"
#include "data/UserSkill.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "screens/GameScene.h"
#include "units/BaseCharacterController.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"
#include "units/bullets/ShooterRef.h"
#include "units/skills/SkillCAB.h"
#include "units/skills/SkillGUN.h"
#include "units/skills/SkillTargets.h"
#include "units/skills/Skill_BALL.h"
#include "units/tasks/CharacterStunTask.h"

namespace {

// Two parallel lists: the place at index i describes the unit at index i, so an index picked from
// places also names the unit to hit.
struct Enemies {
    std::vector<MainCharacter*> units;
    std::vector<SkillCandidate> places;
};

// The live enemies standing on a cell, in registry order.
Enemies LiveEnemies() {
    Enemies e;
    MainCharacter::Live().ForEach([&e](MainCharacter* c) {
        // Other sides and units with no health left are dropped here. An enemy without a cell
        // leaves before either push, which keeps both lists the same length.
        if (c->characterSide != CharacterSide::Enemy || c->hp() <= 0) return;
        const Slot* cell = c->slot.get();
        if (!cell) return;
        e.units.push_back(c);
        e.places.push_back({c->position().y, cell->position().y});
    });
    return e;
}

// A skill missing from the profile gives 0 damage rather than stopping the launch.
int SkillDamage(ItemID skillID) {
    const UserSkill* s = User::Instance().GetSkill(skillID);
    return s ? s->GetSkillDmg() : 0;
}

// Null when no item comes out or it is not a T, so callers test the result before SetData.
template <class T>
T* EmitSkill(ItemID id, const glm::vec3& at) {
    auto* item = dynamic_cast<T*>(EmitItem(id));
    if (!item) return nullptr;
    item->transform()->SetPosition(at);
    item->transform()->SetRotation(engine::Transform::Euler(IGameManager::rotateOffset));
    return item;
}

}  // namespace

// With no target the skill still launches, at the default height. With one at y 2.0 it starts at
// 1.5, half a unit lower. False only when the emission fails.
bool GameScene::PlaySkillCAB(ItemID skillID) {
    const Enemies e = LiveEnemies();
    const int target = SkillTargets::PickCAB(e.places);
    const float y = target < 0 ? SkillTargets::kCabDefaultY : e.places[static_cast<size_t>(target)].y - 0.5f;
    SkillCAB* cab = EmitSkill<SkillCAB>(skillID, {-3.0f, y, 0.0f});
    if (!cab) return false;
    cab->SetData(SkillDamage(skillID));
    return true;
}

// Here a target is required: without one the method returns false before anything is emitted. The
// gun takes the target's x at a fixed height.
bool GameScene::PlaySkillGUN(ItemID skillID) {
    const Enemies e = LiveEnemies();
    const int target = SkillTargets::PickGUN(e.places);
    if (target < 0) return false;
    MainCharacter* unit = e.units[static_cast<size_t>(target)];
    SkillGUN* gun = EmitSkill<SkillGUN>(skillID, {unit->position().x, -4.5f, 0.0f});
    if (!gun) return false;
    // Aims at the unit's boneBung when it has one, otherwise at the point ShooterRef computes from
    // the unit.
    gun->SetData(SkillDamage(skillID),
                 unit->boneBung ? unit->boneBung->position() : ShooterRef::BellyOf(unit));
    return true;
}

bool GameScene::PlaySkillBALL(ItemID skillID) {
    // The two random values are drawn here and Ball turns them into a start and a target point. No
    // enemy is looked up, so only a failed emission returns false.
    const int draw = engine::Random::Range(0, 100);
    const float height = engine::Random::Range(3.4f, 6.0f);
    const SkillTargets::BallLaunch launch = SkillTargets::Ball(draw, height);
    Skill_BALL* ball = EmitSkill<Skill_BALL>(skillID, launch.start);
    if (!ball) return false;
    ball->SetData(SkillDamage(skillID), launch.target);
    return true;
}

// Runs in timed steps: the initial wait, the hit effect, the damage, then the stun. It ends after
// the first wait when the ice skill is missing or locked.
engine::Routine GameScene::WaitForStart(float duration) {
    co_yield engine::WaitForSeconds{duration};
    const UserSkill* ice = User::Instance().GetSkill(ItemID::ICE);
    if (!ice || !ice->Unlocked()) co_return;
    AudioAssistant::PlaySound("Wind");
    if (Zarnet::Item* hit = EmitItem(ItemID::Skill_ICE_Hit))
        hit->transform()->SetPosition({-3.0f, 6.5f, 0.0f});
    // The band is fixed now: an enemy entering later is not struck, and one that moves out still
    // is. Refs are kept because a unit can disappear during the waits below. No cell is asked for,
    // unlike in LiveEnemies.
    std::vector<engine::Ref<MainCharacter>> band;
    MainCharacter::Live().ForEach([&band](MainCharacter* c) {
        if (c->characterSide == CharacterSide::Enemy && c->hp() > 0 &&
            SkillTargets::InIceBand(c->position().y))
            band.emplace_back(c);
    });
    co_yield engine::WaitForSeconds{kIceHitDelay};
    // Read once, so the whole band takes the same damage.
    const int dmg = SkillDamage(ItemID::ICE);
    for (const auto& ref : band)
        if (MainCharacter* c = ref.get()) c->GetHitBySkill(dmg, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    co_yield engine::WaitForSeconds{kIceStunDelay};
    AudioAssistant::PlaySound("ICE");
    for (const auto& ref : band) {
        MainCharacter* c = ref.get();
        // Gone back to its pool, or dead from the strike.
        if (!c || !c->gameObject()->activeInHierarchy() || c->hp() <= 0) continue;
        // A unit built without a stun is left as it is.
        auto* controller = c->GetModule<Zarnet::BaseCharacterController>();
        if (controller && controller->stunTask) controller->AddTriggerTask(controller->stunTask);
    }
}
