/*
 * Builds the cell template, the merge effect templates and the ground plane. A cell is a root
 * object with the Slot component and the collider, plus two children for its look and its
 * highlight. The template leaves the look without a material, because the side is not known yet;
 * DressCell supplies it once the cell has one.
 */
#include "board/BoardTemplates.h"

#include <glm/vec2.hpp>

#include "data/ItemIDNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "framework/Item.h"
#include "framework/Prefab.h"
#include "units/Slot.h"

namespace BoardTemplates {

engine::GameObject* CreateSlotTemplate() {
    return Kestor::GameCore::Prefab::Create(ItemIDName(ItemID::Slot_0), [](engine::GameObject& go) {
        auto* cell = go.AddComponent<Slot>();
        cell->id = ItemID::Slot_0;
        go.SetLayer(engine::Layers::Slot);
        // The pointer ray finds the cell through a collider on the cell's own object.
        go.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(kCellSize.x, kCellSize.y, 0.2f));
        // Look and collider take width and height from the same kCellSize, 1.5 by 1.4, so what is
        // seen and what the pointer hits stay the same size.
        auto* model = engine::GameObject::Create("Model", go.transform());
        auto* look = model->AddComponent<engine::MeshRenderer>();
        look->SetLocalBounds(engine::Bounds(glm::vec3(0.0f), kCellSize));
        look->SetSortingLayerName(kBoardSortingLayer);
        // Drawn over the cell's own look, under the units.
        auto* highlight = engine::GameObject::Create("Highlight", go.transform());
        auto* glow = highlight->AddComponent<engine::MeshRenderer>();
        glow->SetLocalBounds(engine::Bounds(glm::vec3(0.0f), kCellSize));
        glow->SetMaterial(kCellHighlightLook);
        glow->SetSortingLayerName(kBoardSortingLayer);
        // Both children are on one sorting layer, so this order is what lifts the highlight over
        // the model, which sets none.
        glow->SetSortingOrder(1);
        highlight->SetActive(false);
        cell->model = model;
        cell->highlight = highlight;
    });
}

// Needs a cell whose side is already set: every side other than Player gets the enemy look. A cell
// without a model, or whose model has no renderer, is left as it is.
void DressCell(Slot& cell) {
    engine::GameObject* model = cell.model.get();
    if (auto* look = model ? model->GetComponent<engine::MeshRenderer>() : nullptr)
        look->SetMaterial(cell.side() == CharacterSide::Player ? kCellPlayerLook : kCellEnemyLook);
}

std::vector<engine::GameObject*> CreateEffectTemplates() {
    std::vector<engine::GameObject*> out;
    for (ItemID id : {ItemID::Merge_fx_meele, ItemID::Merge_fx_range, ItemID::CanMerge_fx}) {
        // The id is captured by value, so each template's setup keeps its own id and not a
        // reference to the loop variable.
        out.push_back(Kestor::GameCore::Prefab::Create(ItemIDName(id), [id](engine::GameObject& go) {
            auto* item = go.AddComponent<Zarnet::Item>();
            item->id = id;
            // Only the can-merge hint has autoKill off. It still gets the same liveTime as the two
            // flashes.
            item->autoKill = id != ItemID::CanMerge_fx;
            item->liveTime = 1.0f;
        }));
    }
    return out;
}

engine::GameObject* CreateGround() {
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::Layers::Ground);
    // The plane's normal is its local +y; tilted onto the board's xy plane.
    ground->transform()->SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    ground->AddComponent<engine::PlaneCollider>();
    return ground;
}

}  // namespace BoardTemplates
