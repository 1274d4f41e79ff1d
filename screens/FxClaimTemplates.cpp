/*
 * Builds in code the objects that FxClaimItem works with, and wires their references on the spot.
 * CreateAll makes the two templates with the flying icon first, and that icon is what
 * CreateService expects as its template. The service starts with its blocker hidden and waits for
 * LockUI to show it.
 */
#include "screens/FxClaimTemplates.h"

#include "data/ItemIDNames.h"
#include "data/SpriteManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Prefab.h"
#include "screens/FxClaimItem.h"
#include "screens/ItemMove.h"
#include "screens/TextItem.h"

namespace FxClaimTemplates {
namespace {

using Kestor::GameCore::Prefab;

// Creates the object with a RectTransform as its transform and sets only the size; anchors and
// position keep their defaults.
engine::RectTransform* Rect(const char* name, engine::Transform* parent, glm::vec2 size) {
    auto* rect = engine::RectTransform::Of(
        engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

engine::GameObject* ItemMoveTemplate(engine::Transform* parent) {
    return Prefab::Create(
        "ItemMove",
        [](engine::GameObject& root) {
            auto* item = root.AddComponent<ItemMove>();
            auto* icon = Rect("Icon", root.transform(), {kIconSize, kIconSize})
                             ->gameObject()
                             ->AddComponent<engine::Image>();
            // A flying icon must not catch taps meant for what it passes over.
            icon->SetRaycastTarget(false);
            item->icon = icon;
            // Only a starting picture: Launch calls SetData again with the item that really flies.
            item->SetData(ItemID::Gold);
        },
        parent);
}

engine::GameObject* TextItemTemplate(engine::Transform* parent) {
    // The object's name and the item's id come from the same ItemID, so they cannot drift apart.
    return Prefab::Create(
        ItemIDName(ItemID::textItem),
        [](engine::GameObject& root) {
            auto* item = root.AddComponent<TextItem>();
            item->id = ItemID::textItem;
            auto* text =
                Rect("Text", root.transform(), {900.0f, 90.0f})->gameObject()->AddComponent<engine::Text>();
            text->SetFontSize(48.0f);
            text->SetAlignment(engine::TextAnchor::MiddleCenter);
            text->SetRaycastTarget(false);
            item->txt = text;
        },
        parent);
}

std::vector<engine::GameObject*> CreateAll(engine::Transform* parent) {
    return {ItemMoveTemplate(parent), TextItemTemplate(parent)};
}

FxClaimItem* CreateService(engine::GameObject* itemMoveTemplate, engine::Transform* parent) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("FxClaimItem", parent);
    auto* canvas = go->AddComponent<engine::Canvas>();
    // The same order that OnSetupCamera sets, so the canvas keeps its place before and after it
    // gets a camera.
    canvas->SetSortingOrder(50);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    // Zero matches the width alone: a screen 1440 wide scales by 1440 / 1080, about 1.33, whatever
    // its height.
    scaler->SetMatchWidthOrHeight(0.0f);
    auto* service = go->AddComponent<FxClaimItem>();
    service->canvas = canvas;
    service->itemMoveTemplate = itemMoveTemplate;
    // Clear, but it takes every tap while an effect runs.
    engine::RectTransform* lock = Rect("LockUI", go->transform(), {0, 0});
    // Anchors on opposite corners with zero offsets stretch the blocker over the whole canvas at
    // any resolution. The zero size given above is then only the difference from the parent.
    lock->SetAnchors({0, 0}, {1, 1});
    lock->SetOffsetMin({0, 0});
    lock->SetOffsetMax({0, 0});
    auto* blocker = lock->gameObject()->AddComponent<engine::Image>();
    blocker->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    // Raycasts follow this flag and not the colour, so the fully transparent image still stops
    // taps.
    blocker->SetRaycastTarget(true);
    service->lockUI = lock->gameObject();
    lock->gameObject()->SetActive(false);
    return service;
}

// The list has one element in any case; without a coin sprite that element is an empty string.
std::vector<std::string> Sprites() {
    const std::string* coin = SpriteManager::Instance().GetSprite(ItemID::Gold, 0);
    return {coin ? *coin : std::string()};
}

}  // namespace FxClaimTemplates
