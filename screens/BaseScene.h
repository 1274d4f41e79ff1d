#pragma once
// The controller every scene has one of. Its start binds the interface canvases to the scene's
// interface camera, records the current scene, resets game time and starts the due tutorial; its
// teardown (the object deactivated as the scene unloads) clears the hub, kills every pooled object
// and hides the popups.
#include "data/Theme.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/Singleton.h"
#include "screens/SceneName.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Tovane::Core {

class BaseScene : public Singleton<BaseScene> {
public:
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Camera> GameCamera;
    SceneName sceneName = SceneName::SplashScene;
    // Invoked at every clean-up and teardown.
    engine::Event<> Reset;

    static inline SceneName currentSceneName = SceneName::SplashScene;
    static inline SceneName prevSceneName = SceneName::SplashScene;
    static inline Theme theme = Theme::Normal;

    // Empty here; the game screen's runs once the battle controller has set the board up.
    virtual void Init() {}
    // Before the reward wheel: Reset, every live pooled object killed, "Clean up scene" logged.
    void CleanUp();

    // What popups need of the game screen; a scene without one answers none and 1.
    virtual engine::Canvas* OverlayCanvas() const { return nullptr; }
    virtual float KeptTimeScale() const { return 1.0f; }

    void Start() override { SceneStart(); }
    void OnDisable() override;

protected:
    // The base step of the scene start; the splash scene replaces it with its own routine.
    virtual void SceneStart();
};

}  // namespace Tovane::Core
