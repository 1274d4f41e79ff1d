/*
 * CreateTemplate builds the card's widgets and stores references to those that change; SetData
 * fills them for one hero. SetData writes each of them for locked and unlocked heroes alike, so a
 * card used again shows nothing of the hero before.
 */
#include "screens/CardCellView.h"

#include "data/CharacterData.h"
#include "data/SpriteManager.h"
#include "data/User.h"
#include "data/UserHero.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/NumberUtils.h"
#include "framework/Prefab.h"
#include "screens/BaseScene.h"
#include "screens/UiKit.h"

void CardCellView::SetData(const CharacterData& hero) {
    // Only the address is kept, so the argument must be a lasting record, not a temporary.
    data = &hero;
    const UserHero* record = User::Instance().GetHero(hero.id);
    // A hero without a record counts as locked; its hit points and attack are shown all the same.
    const bool unlocked = record && record->Unlocked();
    if (engine::Text* t = txtName.get()) t->SetText(unlocked ? hero.characterName : "Locked");
    // The theme is read at this moment, so a later theme change shows only after another SetData.
    // A missing sprite clears the old picture.
    const std::string* sprite =
        SpriteManager::Instance().GetSpriteTheme(hero.id, Tovane::Core::BaseScene::theme);
    if (engine::Image* i = icon.get()) i->SetSprite(sprite ? *sprite : "");
    if (engine::Text* t = txtHP.get()) t->SetText(NumberUtils::ToKMB(hero.baseHP));
    if (engine::Text* t = txtDamage.get()) t->SetText(NumberUtils::ToKMB(hero.baseAtk));
    const std::string& material = unlocked ? defaultMat : grayMat;
    for (engine::Image* i : {icon.get(), bg.get()})
        if (i) i->SetMaterial(material);
}

engine::GameObject* CardCellView::CreateTemplate() {
    return Kestor::GameCore::Prefab::CreateRect("CardCellView", [](engine::GameObject& root) {
        auto* card = root.AddComponent<CardCellView>();
        card->id = ItemID::CardCellView;
        engine::RectTransform::Of(root.transform())->SetSizeDelta({kWidth, kHeight});
        engine::Transform* t = root.transform();
        card->bg = UiKit::Image("Bg", t, "panel_popup", {0, 0}, {kWidth, kHeight});
        card->bg->SetRaycastTarget(false);
        card->icon = UiKit::Image("Icon", t, "", {0, 50}, {200, 200});
        card->icon->SetRaycastTarget(false);
        card->txtName = UiKit::Label("Name", t, "", UiKit::kBodySize, {0, 160}, {280, 50});
        // The HP and ATK captions never change, so no reference to them is kept.
        UiKit::Label("HPLabel", t, "HP", 34.0f, {-80, -100}, {110, 44});
        card->txtHP = UiKit::Label("HP", t, "0", 34.0f, {50, -100}, {160, 44});
        UiKit::Label("AtkLabel", t, "ATK", 34.0f, {-80, -150}, {110, 44});
        card->txtDamage = UiKit::Label("Damage", t, "0", 34.0f, {50, -150}, {160, 44});
    });
}
