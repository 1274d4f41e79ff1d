/*
 * Gives the skill objects one way to find an enemy from a collider, hurt it and clean up at the
 * end. Contact handlers pass the result of EnemyOf on to HitEnemy, which ignores null, so callers
 * need no check of their own.
 */
#include "units/skills/SkillItem.h"

#include <glm/vec3.hpp>

#include "data/ItemType.h"
#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "framework/CollectionUtil.h"
#include "framework/SortingLayer.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"
#include "units/bullets/ShooterRef.h"

MainCharacter* SkillItem::EnemyOf(const engine::Collider2D* other) {
    MainCharacter* unit = ShooterRef::UnitOf(other);
    return unit && unit->characterSide == CharacterSide::Enemy ? unit : nullptr;
}

void SkillItem::HitEnemy(MainCharacter* enemy, int dmg) {
    if (!enemy) return;
    // Read before the hit, which may kill the unit.
    const glm::vec3 at = enemy->transform()->position() + glm::vec3(0.0f, 1.5f, 0.0f);
    enemy->GetHitBySkill(dmg, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    if (Zarnet::Item* fx = EmitItem(CollectionUtil::GetRandom(ItemType::listHitFx()))) {
        fx->transform()->SetPosition(at);
        fx->transform()->SetLocalScale(glm::vec3(1.5f));
    }
}

void SkillItem::SortInFront(engine::Renderer* renderer, float y) {
    // Lower on the board means further in front: y = 5 gives 951, y = 6 gives 941. The added 1
    // breaks a tie at the same height.
    if (renderer)
        MySortingLayer::SetSortingLayer(renderer, SortingLayerID::Character,
                                        static_cast<int>((100.0f - y) * 10.0f) + 1);
}

void SkillItem::OnKill() {
    Zarnet::Item::OnKill();
    // The pool may hand this object out again within the frame, before the tweens notice it went.
    engine::Tween::Kill(transform());
    // A routine still waiting would otherwise resume in the object's next launch.
    StopAllCoroutines();
}
