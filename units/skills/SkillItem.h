#pragma once
// What the pooled objects of the active skills share: the hit they deal to an enemy they touch, and
// an end that takes their tweens along, so an object handed out again by its pool never carries
// the last launch's moves.
#include "framework/Item.h"

class MainCharacter;
namespace engine {
class Collider2D;
class Renderer;
}  // namespace engine

class SkillItem : public Zarnet::Item {
public:
    // The unit on the enemy side that owns the collider, or none.
    static MainCharacter* EnemyOf(const engine::Collider2D* other);
    // The skill's hit: the damage from below, and a random hit effect 1.5 above the unit.
    static void HitEnemy(MainCharacter* enemy, int dmg);
    // In front of the units around height y on the units' layer.
    static void SortInFront(engine::Renderer* renderer, float y);

protected:
    void OnKill() override;
};
