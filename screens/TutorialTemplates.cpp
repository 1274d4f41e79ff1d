/*
 * Assembles the tutorial's objects as one tree: a canvas that carries the manager, a blocker
 * stretched over it, and the hand as the blocker's child. Each piece is stored in the manager's
 * public fields before the manager is returned, and the manager does its work through those
 * fields. The clip names in the skeleton must match the strings TutorialManager passes to
 * PlayAnimTut.
 */
#include "screens/TutorialTemplates.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "screens/TutorialManager.h"
#include "screens/UiKit.h"

namespace TutorialTemplates {
namespace {

// Canvas units per skeleton unit: the hand is this big.
constexpr float kHandSize = 150.0f;

}  // namespace

// Parsed on the first call and shared afterwards; malformed text would throw there. One skeleton
// unit is 150 canvas units, so "meger" rises 1.7 x 150 = 255 between 0.3 and 1.2 seconds, and
// "meger2" sweeps from -1.4 to 1.4, which is 420. The clips key the root and not the hand bone, so
// the press shrinks the picture towards the fingertip.
std::shared_ptr<const engine::SkeletonData> HandSkeleton() {
    // The fingertip sits at the origin: the hand's picture hangs below it. Two rows of the board are
    // about 1.7 hands apart on the reference screen, three cells across about 2.8.
    static const std::shared_ptr<const engine::SkeletonData> data =
        engine::SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "tut_hand",
      "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "y": -0.5}],
      "slots": [{"name": "hand", "bone": "hand", "attachment": "tut_hand"}],
      "skins": [{"name": "default", "attachments": {"hand": "tut_hand"}}],
      "animations": [
        {"name": "click", "duration": 0.8, "bones": {"root": {
          "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 0.82, "y": 0.82},
                    {"time": 0.5, "x": 1, "y": 1}, {"time": 0.8, "x": 1, "y": 1}],
          "translate": [{"time": 0}, {"time": 0.3, "y": -0.12}, {"time": 0.5}]}}},
        {"name": "meger", "duration": 1.6, "bones": {"root": {
          "translate": [{"time": 0}, {"time": 0.3}, {"time": 1.2, "y": 1.7}, {"time": 1.6, "y": 1.7}],
          "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 0.85, "y": 0.85},
                    {"time": 1.2, "x": 0.85, "y": 0.85}, {"time": 1.4, "x": 1, "y": 1}]}}},
        {"name": "meger2", "duration": 1.8, "bones": {"root": {
          "translate": [{"time": 0, "x": -1.4}, {"time": 0.3, "x": -1.4}, {"time": 1.4, "x": 1.4},
                        {"time": 1.8, "x": 1.4}],
          "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 0.85, "y": 0.85},
                    {"time": 1.4, "x": 0.85, "y": 0.85}, {"time": 1.6, "x": 1, "y": 1}]}}}
      ]
    })"));
    return data;
}

TutorialManager* CreateService(engine::Transform* parent) {
    // Scaled as the game screen is, so a control lifted onto it keeps its place and size.
    engine::Canvas* canvas = UiKit::ScreenCanvas("TutorialManager", TutorialManager::SortingOrder, parent);
    // Replaces the width matching that ScreenCanvas has just set up.
    if (auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>())
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    auto* manager = canvas->gameObject()->AddComponent<TutorialManager>();
    manager->canvas = canvas;

    engine::RectTransform* block = UiKit::StretchedRect("BlockRaycast", canvas->transform());
    auto* blocker = block->gameObject()->AddComponent<engine::Image>();
    blocker->SetColor(manager->dark);
    blocker->SetRaycastTarget(true);
    manager->blockRaycast = blocker;

    // As a child of the blocker, the hand disappears whenever the blocker is hidden.
    engine::RectTransform* hand = UiKit::Rect("Hand", block, {0, 0}, {kHandSize, kHandSize});
    auto* ske = hand->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The hand lies over the control it points at, so it must let the tap through or the step
    // could not be finished.
    ske->raycastTarget = false;
    ske->pixelsPerUnit = kHandSize;
    ske->Initialize(HandSkeleton());
    manager->hand = hand->gameObject();
    manager->handSke = ske;
    // Both start hidden; a routine turns the blocker on, and ShowHand the hand.
    hand->gameObject()->SetActive(false);
    block->gameObject()->SetActive(false);
    return manager;
}

std::vector<std::string> Sprites() {
    return {kHandSprite};
}

}  // namespace TutorialTemplates
