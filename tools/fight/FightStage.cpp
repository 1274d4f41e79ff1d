/*
 * Adds a camera, cell materials, audio and an outcome banner to a fight scene that is already
 * built. FrameOf measures the rectangle the cells' meshes cover, Dress hands it to a StageFraming
 * component that refits the camera in LateUpdate, and ShowOutcome centres its banner in the same
 * rectangle. The scene is passed as const, yet Dress changes the renderers of its cells and
 * creates new objects in the world.
 */
#include "tools/fight/FightStage.h"

#include <algorithm>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AudioAssistant.h"
#include "tools/fight/FightScene.h"
#include "units/Slot.h"

namespace FightStage {
namespace {

// Added to each half extent, so this much stays free on all four sides, in world units.
constexpr float kMargin = 0.3f;
// An orthographic view does not shrink with distance; this only puts the camera in front of the
// board.
constexpr float kCameraDistance = 10.0f;
const engine::Color kBackdrop{0.07f, 0.08f, 0.11f, 1.0f};

// Keeps the frame in view as the window changes shape: the tighter of width and height decides.
class StageFraming : public engine::Component {
public:
    // Measured once by Dress; cells added later would not widen it.
    Frame frame;

    void LateUpdate() override { Apply(); }

    // The orthographic size is half the view's height, so the half width is divided by the aspect
    // to compare the two. Half extents of 4 by 5 give 8 at aspect 0.5 and 5 at aspect 2.
    void Apply() {
        auto* camera = GetComponent<engine::Camera>();
        if (!camera) return;
        const glm::vec2 centre = (frame.min + frame.max) * 0.5f;
        const glm::vec2 half = (frame.max - frame.min) * 0.5f + glm::vec2(kMargin);
        // An aspect of zero or less is treated as square, which avoids a division by zero.
        const float aspect = camera->aspect() > 0.0f ? camera->aspect() : 1.0f;
        camera->SetOrthographicSize(std::max(half.y, half.x / aspect));
        transform()->SetPosition({centre.x, centre.y, -kCameraDistance});
    }
};

// Null when the cell has no model or the model no mesh; both callers skip such a cell.
engine::MeshRenderer* LookOf(const Slot& cell) {
    engine::GameObject* model = cell.model.get();
    return model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

// The first measured cell replaces the zeros in Frame, which would otherwise pull the world origin
// into the rectangle. With nothing to measure both corners stay zero and no headroom is added.
Frame FrameOf(const FightScene& scene) {
    Frame f;
    bool any = false;
    for (const auto& [at, cell] : scene.cells()) {
        const engine::MeshRenderer* look = cell ? LookOf(*cell) : nullptr;
        if (!look) continue;
        const engine::Bounds b = look->bounds();
        const glm::vec2 lo(b.min()), hi(b.max());
        f.min = any ? glm::min(f.min, lo) : lo;
        f.max = any ? glm::max(f.max, hi) : hi;
        any = true;
    }
    if (any) f.max.y += kHeadroom;
    return f;
}

engine::Camera* Dress(const FightScene& scene) {
    for (const auto& [at, cell] : scene.cells()) {
        engine::MeshRenderer* look = cell ? LookOf(*cell) : nullptr;
        if (!look) continue;
        look->SetMaterial(cell->side() == CharacterSide::Player ? kCellPlayerLook : kCellEnemyLook);
        look->SetSortingLayerName(kCellSortingLayer);
    }
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetBackgroundColor(kBackdrop);
    auto* framing = go->AddComponent<StageFraming>();
    framing->frame = FrameOf(scene);
    // Applied at once so that the camera is already framed before its first LateUpdate.
    framing->Apply();

    // The fight is heard too: the game's sounds and the battle music. One clip a sound, so playing
    // draws no random number and the fight stays the bare one.
    auto* audio = engine::GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
    art::FillAudioCatalogue(*audio);
    audio->Init();
    audio->PlayMusic(kBattleMusic);
    return camera;
}

engine::GameObject* ShowOutcome(const FightScene& scene, GameState outcome) {
    const Frame frame = FrameOf(scene);
    auto* go = engine::GameObject::Create("Outcome");
    go->transform()->SetPosition(glm::vec3((frame.min + frame.max) * 0.5f, 0.0f));
    auto* look = go->AddComponent<engine::SpriteRenderer>();
    look->SetSortingLayerName("Foreground");
    look->SetSprite(outcome == GameState::Win    ? art::kBannerWin
                    : outcome == GameState::Lose ? art::kBannerLose
                                                 : art::kBannerDraw);
    return go;
}

}  // namespace FightStage
