#pragma once
// The templates of what is drawn over and around units, built in code: the hit-point bar, the
// floating gold and damage texts, and one effect template for every effect the unit data names.
#include <vector>

#include "framework/ItemID.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class OverlayTemplates {
public:
    // Seconds an effect shows before it goes back to its pool.
    static constexpr float kEffectLiveTime = 0.5f;

    static engine::GameObject* HpBar(engine::Transform* parent = nullptr);
    static engine::GameObject* GoldText(engine::Transform* parent = nullptr);
    static engine::GameObject* DamageText(engine::Transform* parent = nullptr);
    static engine::GameObject* Effect(ItemID id, engine::Transform* parent = nullptr);

    // The effects of the unit registry (hit effects, swing effects, animation effects) and the two
    // default hit effects, each once, in ascending order.
    static std::vector<ItemID> EffectIds();
    // All of the above.
    static std::vector<engine::GameObject*> CreateAll(engine::Transform* parent = nullptr);
};
