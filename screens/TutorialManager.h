#pragma once
// The scripted tutorials over the game screen: the first level's (buy a melee hero, move it, press
// Play) in the very first session, and the first bonus level's merge line. A step dims the screen
// with a full-screen blocker that takes every tap, lifts the one tagged control the player must use
// above it and points at it with the animated hand. The manager reaches the tagged controls
// (TutItem) only through the hub. A finished tutorial is recorded in the profile.
#include <string>

#include <glm/vec3.hpp>

#include "data/TutID.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "framework/Singleton.h"
#include "framework/TutUI.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class SkeletonGraphic;
}  // namespace engine

class Slot;

class TutorialManager : public Singleton<TutorialManager> {
public:
    // Over the popups (20) and the fly effect (50).
    static constexpr int SortingOrder = 1000;
    // The cell the first-level hero is moved to.
    static constexpr int kMoveColumn = 2;
    static constexpr int kMoveRow = 2;
    static constexpr float kStepPause = 0.5f;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> blockRaycast;
    engine::Color dark{0.0f, 0.0f, 0.0f, 0.6f};
    engine::Color white{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::SkeletonGraphic> handSke;

    bool isShowing = false;
    TutID showingTutID = TutID::None;
    bool isClick = false;
    bool isChanged = false;
    bool stepDone = false;

    // At every scene start but the splash's: stops what ran, then starts the tutorial that is due.
    void Init();
    void OnSetupCamera(engine::Camera* camera);

    void ShowTut(TutID id);
    void ShowStep(TutUI tutUI, bool showHand, const engine::Color& color);
    void ShowHand(bool isShow, const glm::vec3& pos);
    void PlayAnimTut(const std::string& animName);

    // Hub listeners.
    void OnClickTutUI(TutUI tutUI);
    void OnChangeDoiHinh();
    void OnClickMergeLine();
    void OnStart();

    // The cell the first-level script highlights while it waits for the move; none outside it.
    Slot* tutorialCell() const { return tutorialCell_.get(); }

private:
    engine::Routine Level1();
    engine::Routine MergeLine();
    void ShowBlocker(bool on);
    // The hand under the blocker, at its centre.
    void HandToBlocker();

    engine::Ref<Slot> tutorialCell_;
};
