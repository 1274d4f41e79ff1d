#pragma once
// The templates of the projectile kinds, built in code: a kind's item with its speed, curves and
// live time, a kinematic body and a trigger for its contacts, and its look.
#include <vector>

#include "framework/ItemID.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ProjectileTemplates {
public:
    // Seconds a straight or homing shot that touches nobody stays out.
    static constexpr float kShotLiveTime = 3.0f;
    static constexpr float kShotSpeed = 12.0f;
    // The falling strike's step per frame, at launch and 0.6 s later (it keeps the last).
    static constexpr float kFallStepStart = 0.2f;
    static constexpr float kFallStepEnd = 0.6f;

    // Every identifier that has a projectile template, in ascending order.
    static const std::vector<ItemID>& Ids();
    static bool IsProjectile(ItemID id);

    // The inactive template of one kind; null for an identifier that is no projectile.
    static engine::GameObject* Create(ItemID id, engine::Transform* parent = nullptr);
    static std::vector<engine::GameObject*> CreateAll(engine::Transform* parent = nullptr);
    // Fills a projectile's root object (the builder of its template).
    static void Build(engine::GameObject& root, ItemID id);
};
