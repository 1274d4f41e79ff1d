/*
 * Builds in code the templates that the pools copy: the hit-point bar, the two floating texts and
 * one effect per id the character data mentions. Each maker hands Prefab::Create a name and a
 * builder that fills the root object. CreateAll makes the whole set and takes its effect ids from
 * EffectIds, so the character registry must be filled before it is called.
 */
#include "units/overlays/OverlayTemplates.h"

#include <algorithm>
#include <string>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Prefab.h"
#include "units/overlays/CharacterHpBarItem.h"
#include "units/overlays/DmgItem.h"
#include "units/overlays/FxItem.h"
#include "units/overlays/GoldItem.h"

namespace {

using Kestor::GameCore::Prefab;

// World units between the back's left end and the fill's.
constexpr float kHpBarInset = 4.0f / 128.0f;

// A sprite missing from the library leaves the renderer without an image, and the object is still
// built, so callers always get a renderer back.
engine::SpriteRenderer* Sprite(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                               int order) {
    auto* go = engine::GameObject::Create(name, parent.transform());
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName("Character");
    r->SetSortingOrder(order);
    if (engine::SpriteLibrary::Contains(sprite)) r->SetSprite(engine::SpriteLibrary::Find(sprite));
    return r;
}

// The text's frame is a rect under the plain root every template has; the label sits in it.
template <class T>
void FloatingLabel(engine::GameObject& root, ItemID id) {
    auto* item = root.AddComponent<T>();
    item->id = id;
    // FloatingText looks for the first rect below the root and moves that one with the unit. The
    // label sits one level deeper so that its rise adds to the following instead of being
    // overwritten by it.
    auto* frame = engine::GameObject::Create<engine::RectTransform>("Rect", root.transform());
    auto* label = engine::GameObject::Create<engine::RectTransform>("Text", frame->transform());
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(36.0f);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The text lies on an overlay canvas and must not catch input meant for what is under it.
    text->SetRaycastTarget(false);
    item->txtValue = text;
}

}  // namespace

engine::GameObject* OverlayTemplates::HpBar(engine::Transform* parent) {
    // Orders 300 and 301 draw the fill over its back, and both over the effects, whose group has
    // 250 on the same layer. For a back 1 unit wide the fill starts at -0.5 + 0.03125 = -0.46875.
    // CharacterHpBar later scales only its x, so that left end stays in place.
    return Prefab::Create(
        ItemIDName(ItemID::HpBar),
        [](engine::GameObject& root) {
            auto* item = root.AddComponent<CharacterHpBarItem>();
            item->id = ItemID::HpBar;
            item->bg = Sprite(root, "Bg", "HpBarBg", 300);
            item->bg->SetColor({0.1f, 0.1f, 0.1f, 0.8f});
            item->slider = Sprite(root, "Fill", "HpBarFill", 301);
            // The fill shrinks towards the back's left end (its pivot is its left end).
            if (const auto& back = item->bg->sprite())
                item->slider->transform()->SetLocalPosition({-0.5f * back->size().x + kHpBarInset, 0, 0});
        },
        parent);
}

engine::GameObject* OverlayTemplates::GoldText(engine::Transform* parent) {
    return Prefab::Create(
        ItemIDName(ItemID::goldItem),
        [](engine::GameObject& root) { FloatingLabel<GoldItem>(root, ItemID::goldItem); }, parent);
}

engine::GameObject* OverlayTemplates::DamageText(engine::Transform* parent) {
    return Prefab::Create(
        ItemIDName(ItemID::DmgItem),
        [](engine::GameObject& root) { FloatingLabel<DmgItem>(root, ItemID::DmgItem); }, parent);
}

engine::GameObject* OverlayTemplates::Effect(ItemID id, engine::Transform* parent) {
    // The builder captures id by value, so it does not depend on this call's argument when it runs
    // later for a new instance.
    return Prefab::Create(
        ItemIDName(id),
        [id](engine::GameObject& root) {
            auto* fx = root.AddComponent<FxItem>();
            fx->id = id;
            // An effect has no code that ends it, so it relies on its live time to return to the
            // pool.
            fx->autoKill = true;
            fx->liveTime = kEffectLiveTime;
            auto* group = root.AddComponent<engine::SortingGroup>();
            group->SetSortingLayerName("Character");
            group->SetSortingOrder(250);
            auto* look = root.AddComponent<engine::SpriteRenderer>();
            // The object carries the id's name already; a new instance mid-fight need not spell it again.
            if (auto sprite = engine::SpriteLibrary::Find(root.name())) look->SetSprite(sprite);
            // Must come after the sorting group is added, since it looks that component up and
            // stores the result.
            fx->PrepareTemplate();
        },
        parent);
}

// Gathers the ids that need an effect template: two fixed ones, then those named by the melee,
// ranged and boss entries, both directly and inside their animation effects. With an empty
// registry only the two fixed ids remain.
std::vector<ItemID> OverlayTemplates::EffectIds() {
    std::vector<ItemID> ids{ItemID::Bullet_Destroy_fx_1, ItemID::Bullet_Destroy_fx_2};
    auto add = [&ids](ItemID id) {
        if (id != ItemID::None) ids.push_back(id);
    };
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    // The loop goes over pointers to the three lists, so no character data is copied.
    for (const auto* list :
         {&registry.meelesMergerOrder, &registry.rangesMergerOrder, &registry.bossesData}) {
        for (const CharacterData& d : *list) {
            add(d.bulletDestroy);
            add(d.tu_skill_fx);
            for (const AnimInfo& info : d.animInfos)
                for (const AnimData& entry : info.animDatas)
                    for (const AnimEffect& e : entry.effects)
                        for (ItemID fx : e.fxItems) add(fx);
        }
    }
    // unique removes only neighbouring repeats, hence the sort: 5, 3, 5 becomes 3, 5, 5 and then
    // 3, 5. A repeat left in would make CreateAll build two templates for one id.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<engine::GameObject*> OverlayTemplates::CreateAll(engine::Transform* parent) {
    // The three fixed templates come first, followed by the effects in ascending id order.
    std::vector<engine::GameObject*> out{HpBar(parent), GoldText(parent), DamageText(parent)};
    for (ItemID id : EffectIds()) out.push_back(Effect(id, parent));
    return out;
}
