#pragma once
// Turns the primary pointer into hub events while the level is being prepared: a press, a release,
// and a move with the point on the ground plane under the pointer.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/GameState.h"
#include "framework/Singleton.h"

namespace engine {
class Camera;
}

class InputManager : public Singleton<InputManager> {
public:
    using Singleton<InputManager>::Instance;

    // Set exactly while the battle controller's state is Prepare.
    bool enable = false;
    int LayerGround = 0;
    glm::vec3 lastPos{0.0f};
    engine::Ref<engine::Camera> mainCamera;  // the board camera; the main camera when absent

    // Called by the level start before it sets Prepare.
    void Init();
    void OnGameStateChanged(GameState state);

    void Update() override;
};
