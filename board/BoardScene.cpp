/*
 * Puts together the battle scene's board in one pass. Templates() creates a template object for
 * each unit kind, projectile, overlay, skill object, cell and effect. Build() adds the caller's
 * own to that list, hands the whole of it to one content component, and then creates the camera,
 * ground, map collider, merge line, pointer input and battle controller. Input and controller
 * share the one camera, and the merge line reaches the controller through its drag member.
 */
#include "board/BoardScene.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/GameManager.h"
#include "board/InputManager.h"
#include "data/CharacterDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"
#include "framework/ContentPoolable.h"
#include "units/UnitTemplate.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/overlays/OverlayTemplates.h"
#include "units/skills/SkillTemplates.h"

namespace BoardScene {
namespace {

// Centred on the middle column, from below the player's rows to past the landing rows of the waves.
const glm::vec3 kCameraAt{2.8f, 8.0f, -10.0f};
const engine::Color kBackdrop{0.07f, 0.08f, 0.11f, 1.0f};
const engine::Color kLine{1.0f, 0.85f, 0.3f, 1.0f};

}  // namespace

// Each call creates a fresh set of objects rather than returning a shared one. The character lists
// must be filled beforehand, since an empty list simply adds no unit templates.
std::vector<Kestor::GameCore::Content::Item> Templates() {
    std::vector<Kestor::GameCore::Content::Item> templates;
    const CharacterDataManager& r = CharacterDataManager::Instance();
    // The braces hold pointers, so the three lists are walked in place and not copied.
    for (const auto* list : {&r.meelesMergerOrder, &r.rangesMergerOrder, &r.bossesData})
        for (const CharacterData& d : *list) templates.emplace_back(UnitTemplate::Create(d.id));
    for (engine::GameObject* t : ProjectileTemplates::CreateAll()) templates.emplace_back(t);
    for (engine::GameObject* t : OverlayTemplates::CreateAll()) templates.emplace_back(t);
    for (engine::GameObject* t : SkillTemplates::CreateAll()) templates.emplace_back(t);
    templates.emplace_back(BoardTemplates::CreateSlotTemplate());
    for (engine::GameObject* t : BoardTemplates::CreateEffectTemplates()) templates.emplace_back(t);
    return templates;
}

Parts Build(IGameScreen* screen, IPopupHost* popups, std::vector<Kestor::GameCore::Content::Item> extra) {
    Parts p;
    std::vector<Kestor::GameCore::Content::Item> templates = Templates();
    // An effect the screen shares with the board (confetti) is the board's: one template per name.
    for (auto& item : extra) {
        // The search covers the list as it grows, so a second extra with the name of an earlier
        // extra is dropped too. An entry whose item is null matches nothing and is kept.
        const bool taken = std::any_of(templates.begin(), templates.end(), [&](const auto& t) {
            return t.item && item.item && t.item->name() == item.item->name();
        });
        // The object already exists by now, so a dropped template is destroyed and not just left
        // out of the list.
        if (taken)
            engine::GameObject::Destroy(item.item.get());
        else
            templates.push_back(std::move(item));
    }
    engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::ContentPoolable>(
        std::move(templates));
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition(kCameraAt);
    p.camera = camGo->AddComponent<engine::Camera>();
    p.camera->SetOrthographic(true);
    p.camera->SetOrthographicSize(kCameraSize);
    p.camera->SetBackgroundColor(kBackdrop);
    BoardTemplates::CreateGround();
    SkillTemplates::CreateMapCollider();
    auto* lineGo = engine::GameObject::Create("MergeLine");
    p.mergeLine = lineGo->AddComponent<engine::LineRenderer>();
    p.mergeLine->SetWidth(0.15f);
    p.mergeLine->SetStartColor(kLine);
    p.mergeLine->SetEndColor(kLine);
    p.mergeLine->SetSortingLayerName("Character");
    // Above the order of 1000 that DragMerge gives a carried unit.
    p.mergeLine->SetSortingOrder(2000);
    // Hidden until a press on a bonus level; DragMerge switches the object on and sets its point
    // count together.
    lineGo->SetActive(false);
    p.input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    p.input->mainCamera = p.camera;
    p.manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    p.manager->mainCamera = p.camera;
    p.manager->drag.mergeLine = p.mergeLine;
    p.manager->screen = screen;
    p.manager->popups = popups;
    return p;
}

}  // namespace BoardScene
