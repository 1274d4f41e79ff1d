/*
 * Keeps a board cell and its unit pointing at each other. SetContent links both ways and clears
 * the unit's former cell, while a null unit empties only this cell and leaves the unit's own
 * reference. The side comes from the row and passes to each unit placed here.
 */
#include "units/Slot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "units/IGameManager.h"
#include "units/MainCharacter.h"

std::vector<engine::Ref<Slot>> Slot::allPlayerSlots;

MainCharacter* Slot::content() const {
    return _content.get();
}

void Slot::SetContent(MainCharacter* unit) {
    _content = unit;
    if (!unit) return;
    engine::Transform* t = unit->transform();
    t->SetParent(transform(), false);
    t->SetLocalPosition({0.0f, -0.2f, 0.0f});
    t->SetRotation(engine::Transform::Euler(IGameManager::rotateOffset));
    // Must run before unit->slot is overwritten. The content check spares a former cell that has
    // since taken another unit.
    if (Slot* previous = unit->slot.get(); previous && previous != this && previous->content() == unit)
        previous->SetContent(nullptr);
    unit->slot = this;
    // Assigned through UnitSide, which can have the target index refile the unit.
    unit->characterSide = _side;
    unit->gameObject()->SetLayer(_side == CharacterSide::Player ? engine::Layers::PlayerUnits
                                                                : engine::Layers::EnemyUnits);
}

void Slot::SetPosition(const int2& p) {
    _position = p;
    // Row 2 is still the player's; row 3 is the enemy's.
    SetSide(p.y < Area_Y ? CharacterSide::Player : CharacterSide::Enemy);
}

void Slot::SetSide(CharacterSide s) {
    _side = s;
    if (s == CharacterSide::Player) allPlayerSlots.emplace_back(this);
}

glm::vec3 Slot::GetBounds() const {
    engine::GameObject* m = model.get();
    const engine::Renderer* r = m ? m->GetComponent<engine::Renderer>() : nullptr;
    return r ? r->bounds().size : glm::vec3(0.0f);
}

void Slot::SetHighlight(bool on) {
    if (engine::GameObject* h = highlight.get()) h->SetActive(on);
}

void Slot::InitAll() {
    allPlayerSlots.clear();
}
