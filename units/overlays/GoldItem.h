#pragma once
// The gold amount that floats up over a killed enemy.
#include <string>

#include "engine/render/Color.h"
#include "units/overlays/FloatingText.h"

class GoldItem : public FloatingText {
public:
    // Template data.
    engine::Color yellow{1.0f, 0.84f, 0.0f, 1.0f};
    engine::Color white = engine::Color::white();  // not used

    // The kill reward of an enemy shows a twentieth of the buy price of its line.
    static constexpr int kPriceShare = 20;

    // Over `unit`, the amount in the short number format; it lives 0.5 s.
    void Show(MainCharacter* unit, int amount);
    // The gold over a killed enemy, from the current buy price of its line; null without a
    // template.
    static GoldItem* ShowKill(MainCharacter* unit, int buyPrice);
    // A text that drops from the middle of the second overlay canvas, following no unit.
    void ShowText(const std::string& text);
};
