#pragma once
// The hit-point bar of a unit: a module that takes a bar item from its pool at every spawn, keeps
// it over the unit, shows it only while the unit is hurt, and gives it back at the unit's death or
// when the unit is merged away.
#include <glm/vec3.hpp>

#include "engine/core/Observable.h"
#include "engine/core/Ref.h"
#include "framework/ItemID.h"
#include "units/BaseCharacterModule.h"

namespace engine {
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class CharacterHpBarItem;

class CharacterHpBar : public Zarnet::BaseCharacterModule {
public:
    // Every bar stands this far above its module, plus its own offset.
    static constexpr glm::vec3 kBarHeight{0.0f, 1.6f, 0.0f};

    engine::Ref<CharacterHpBarItem> barItem;
    engine::SpriteRenderer* slider = nullptr;
    // The unit's hit points when the bar was set up.
    int maxHP = 0;
    engine::RectTransform* rect = nullptr;  // not used
    glm::vec3 offset{0.0f, 1.5f, 0.0f};
    bool isShow = false;  // not used

    // The editor step of a unit template: A and H carry their bar lower than the others.
    void PrepareTemplate(ItemID unitId);

    void Init() override;
    void OnDie() override;
    void OnHpChanged();
    void OnMerge(MainCharacter* merged);

private:
    void KillBar();

    // On the hit points of this life's data copy; a copy that went first leaves it empty.
    engine::Subscription hpListener_;
};
