#pragma once
// A hero's card in the catalogue: name, picture, hit points and attack, drawn grey while the
// player has not unlocked the hero.
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "framework/Item.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class CharacterData;

class CardCellView : public Zarnet::Item {
public:
    static constexpr float kWidth = 300.0f;
    static constexpr float kHeight = 380.0f;

    // Scene data.
    engine::Ref<engine::Text> txtName, txtHP, txtDamage;
    engine::Ref<engine::Image> icon, bg;
    engine::Color black = engine::Color::black();
    engine::Color white = engine::Color::white();
    std::string grayMat = "Grey";
    std::string defaultMat;

    // The record shown (a registry template, which outlives the card).
    const CharacterData* data = nullptr;

    void SetData(const CharacterData& hero);

    // The pooled card's template (ItemID CardCellView).
    static engine::GameObject* CreateTemplate();
};
