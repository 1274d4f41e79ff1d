#pragma once
// The templates of the unit kinds, built in code from the unit data. Every kind has the same
// shape: the root with its trigger body, the skeleton with the bones effects and shots start from,
// the animation driver, and the task controller with the tasks every unit carries, plus the
// ultimate for the kinds whose record names its projectile (one template serves both sides).
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ItemID.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UnitTemplate {
public:
    // The trigger body of a unit, from its feet up.
    static constexpr glm::vec2 kBodySize{0.8f, 1.4f};
    // How often a kind with an ultimate takes it when its turn comes.
    static constexpr float kUltimateRate = 0.35f;

    // The template of one kind: inactive, named after its identifier.
    static engine::GameObject* Create(ItemID id, engine::Transform* parent = nullptr);
    // Templates of every kind in the unit registry: melee heroes, ranged heroes, bosses.
    static std::vector<engine::GameObject*> CreateAll(engine::Transform* parent = nullptr);
    // Fills a unit's root object (the builder of its template).
    static void Build(engine::GameObject& root, ItemID id);
    // The content manager's name of a kind's template.
    static std::string TemplateName(ItemID id);
};
