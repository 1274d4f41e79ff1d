/*
 * Ties a pooled bar item to one unit for one life. Init takes the bar, records the starting hit
 * points as the maximum and subscribes to their changes; OnHpChanged then sets visibility and
 * fill. Death and merging both end in KillBar, after which later changes find no bar and do
 * nothing.
 */
#include "units/overlays/CharacterHpBar.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameEvent.h"
#include "units/EmitItem.h"
#include "units/IGameManager.h"
#include "units/MainCharacter.h"
#include "units/overlays/CharacterHpBarItem.h"

void CharacterHpBar::PrepareTemplate(ItemID unitId) {
    // With kBarHeight added, A and H get their bar at 1.6 and the others at 2.0.
    offset = unitId == ItemID::A || unitId == ItemID::H ? glm::vec3(0.0f) : glm::vec3(0.0f, 0.4f, 0.0f);
}

void CharacterHpBar::Init() {
    BaseCharacterModule::Init();
    maxHP = data ? data->hp.Value() : 0;
    // A bar left from the previous life goes back first, or it would be lost when barItem is
    // overwritten.
    KillBar();
    Zarnet::Item* item = EmitItem(ItemID::HpBar);
    auto* bar = item ? item->GetComponent<CharacterHpBarItem>() : nullptr;
    // An item without the bar component is no use here, so it is given back instead of staying
    // out.
    if (item && !bar) item->Kill();
    barItem = bar;
    if (bar) {
        bar->transform()->SetParent(transform(), false);
        bar->transform()->SetLocalPosition(offset + kBarHeight);
        bar->transform()->SetRotation(engine::Transform::Euler(IGameManager::rotateOffset));
        slider = bar->slider;
        if (root) bar->SetData(root->characterSide);
    }
    // The listener only hears later changes, so the first state is set by hand: at full hit points
    // the bar starts hidden.
    OnHpChanged();
    hpListener_ = data ? data->hp.AddListener([this](const int&) { OnHpChanged(); }) : engine::Subscription();
    Listen(GameEvent::OnMerge, &CharacterHpBar::OnMerge);
}

void CharacterHpBar::OnHpChanged() {
    CharacterHpBarItem* bar = barItem.get();
    // A bar already given back may be another unit's by now.
    if (!bar || !data) return;
    const int hp = data->hp.Value();
    // No hit points to measure against: no bar, rather than a division by zero.
    bar->gameObject()->SetActive(maxHP > 0 && hp < maxHP);
    // With maxHP 200, 50 hit points scale the fill to 0.25; a value below zero is held at 0, so
    // the fill never flips over.
    if (slider && maxHP > 0)
        slider->transform()->SetLocalScale(
            {std::max(0.0f, static_cast<float>(hp) / static_cast<float>(maxHP)), 1.0f, 1.0f});
}

void CharacterHpBar::OnMerge(MainCharacter* merged) {
    // The event names whichever unit was merged, so each bar compares it with its own unit.
    if (merged && merged == root) KillBar();
}

void CharacterHpBar::OnDie() {
    BaseCharacterModule::OnDie();
    hpListener_.Reset();
    KillBar();
}

void CharacterHpBar::KillBar() {
    CharacterHpBarItem* bar = barItem.get();
    // The references are cleared before Kill, so nothing reached from it can use the bar through
    // this module.
    barItem.reset();
    slider = nullptr;
    if (bar) bar->Kill();
}
