/*
 * Shows gold amounts in two ways: Show and ShowKill float one over a unit through BeginShow, while
 * ShowText puts a free text on the second canvas. Both share the base's Rise, which also ends the
 * item.
 */
#include "units/overlays/GoldItem.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/NumberUtils.h"
#include "units/EmitItem.h"
#include "units/overlays/IGameScene.h"

void GoldItem::Show(MainCharacter* unit, int amount) {
    if (!BeginShow(unit, yellow, NumberUtils::ToKMB(amount))) return;
    Rise({0.0f, kRiseHeight, 0.0f}, true);
}

GoldItem* GoldItem::ShowKill(MainCharacter* unit, int buyPrice) {
    Zarnet::Item* item = EmitItem(ItemID::goldItem);
    auto* gold = item ? item->GetComponent<GoldItem>() : nullptr;
    if (!gold) {
        if (item) item->Kill();
        return nullptr;
    }
    // The division drops the remainder: a price of 50 shows 2, and one below 20 shows 0. Show may
    // kill the item at once when there is no canvas, so a non-null result does not prove that a
    // text is visible.
    gold->Show(unit, buyPrice / kPriceShare);
    return gold;
}

// Bypasses BeginShow and never sets showing, so LateUpdate does not pull the text to a unit. The
// text moves 300 down rather than 80 up.
void GoldItem::ShowText(const std::string& text) {
    IGameScene* scene = Scene();
    engine::Canvas* canvas = scene ? scene->sceneOverlayCanvas2() : nullptr;
    if (!canvas || !txtValue) {
        Kill();
        return;
    }
    transform()->SetParent(canvas->transform(), false);
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    txtValue->SetColor(yellow);
    txtValue->SetText(text);
    SetAlpha(0.0f);
    Rise({0.0f, -300.0f, 0.0f}, false);
}
