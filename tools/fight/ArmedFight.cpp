/*
 * Prepares a fight in two stages: LineUp only describes who stands where, and Arm changes the
 * units once a scene has been built from that description. Arm first completes the template list
 * of the main Content, then gives each live unit its kind's own attack and a hit-point bar. A unit
 * that already has a bar is skipped, so arming again leaves it as it is.
 */
#include "tools/fight/ArmedFight.h"

#include <set>
#include <string>

#include "data/CharacterDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ContentPoolable.h"
#include "units/BaseCharacterController.h"
#include "units/MainCharacter.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/overlays/CharacterHpBar.h"
#include "units/overlays/OverlayTemplates.h"
#include "units/tasks/AttackTaskCatalog.h"
#include "units/tasks/CharacterAttackTask.h"

namespace ArmedFight {
namespace {

using Kestor::GameCore::Content;
using Kestor::GameCore::ILiveContent;

// The templates the fight lacks; names it already has are left as they are.
void AddTemplates() {
    Content* content = Content::main();
    std::set<std::string> names;
    for (const Content::Item& e : content->cItems)
        if (e.item) names.insert(e.item->name());
    // Takes over the object it is given: a new name goes into the content list, a known one is
    // destroyed at once. Names are recorded as they are added, so a repeat within the two lists
    // below is dropped too.
    auto add = [&](engine::GameObject* t) {
        if (names.insert(t->name()).second)
            content->cItems.emplace_back(t);
        else
            engine::GameObject::DestroyImmediate(t);
    };
    for (engine::GameObject* t : ProjectileTemplates::CreateAll()) add(t);
    for (engine::GameObject* t : OverlayTemplates::CreateAll()) add(t);
    // Runs after both lists are in, so it works on the complete set.
    content->Initialize();
}

void ArmUnit(MainCharacter* unit) {
    // Templates that already carry them need nothing.
    if (unit->GetModule<CharacterHpBar>()) return;
    engine::Transform* controller = unit->transform()->Find("Controller");
    engine::Transform* attack = controller ? controller->Find("Attack") : nullptr;
    auto* generic = attack ? attack->gameObject()->GetComponent<Zarnet::CharacterAttackTask>() : nullptr;
    // A unit without the Controller/Attack path or the generic task on it stays unchanged.
    if (!generic) return;
    // Copied out before the generic task is destroyed along with its object.
    const AttackTaskCatalog::Bones bones{generic->boneTay, generic->boneTayXuong,
                                         unit->transform()->Find("Spine/Weapon")};
    // The replacement takes the old attack's place among the controller's children instead of
    // going last.
    const int index = attack->GetSiblingIndex();
    engine::GameObject::DestroyImmediate(attack->gameObject());
    AttackTaskCatalog::Add(*controller->gameObject(), unit->id, bones)->transform()->SetSiblingIndex(index);
    engine::GameObject::Create("HpBar", unit->transform())
        ->AddComponent<CharacterHpBar>()
        ->PrepareTemplate(unit->id);
    // The children have changed, so the controller and then the unit are prepared again before
    // Setup puts the unit back to idle.
    controller->gameObject()->GetComponent<Zarnet::BaseCharacterController>()->PrepareTemplate();
    unit->PrepareTemplate();
    unit->Setup(unit->id, AnimID::Idle);
}

}  // namespace

FightSetup LineUp(uint64_t seed) {
    FightSetup s = FightSetup::LineUp(15, 40, seed);
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    // Only the heroes are replaced; the enemies stay as the seeded line-up made them.
    s.heroes.clear();
    const auto& ranged = registry.rangesMergerOrder;
    // Five to a row: index 7 stands at column 2, row 1. Fewer than ten ranged kinds simply leave
    // places empty.
    for (int i = 0; i < static_cast<int>(ranged.size()) && i < 10; ++i)
        s.heroes.push_back({ranged[static_cast<size_t>(i)].id, int2(i % 5, i / 5)});
    // Needs at least five melee kinds in the registry.
    for (int m = 0; m < 5; ++m)
        s.heroes.push_back({registry.meelesMergerOrder[static_cast<size_t>(m)].id, int2(m, 2)});
    return s;
}

void Arm() {
    AddTemplates();
    for (MainCharacter* u : ILiveContent::GetAll<MainCharacter>()) ArmUnit(u);
}

}  // namespace ArmedFight
