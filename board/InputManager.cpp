/*
 * Polls the pointer while enabled and sends presses and releases without a ray, casting onto the
 * ground only while the button is held. Init has to run before Prepare is set, because that event
 * turns the polling on.
 */
#include "board/InputManager.h"

#include "engine/core/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/GameEvent.h"

void InputManager::Init() {
    LayerGround = engine::LayerMask::Bit(engine::Layers::Ground);
    Listen(GameEvent::OnGameStateChanged, &InputManager::OnGameStateChanged);
}

void InputManager::OnGameStateChanged(GameState state) {
    enable = state == GameState::Prepare;
}

void InputManager::Update() {
    if (!enable) return;
    if (engine::Input::GetMouseButtonDown(0)) GameEvent::OnMouseDown.Invoke();
    if (engine::Input::GetMouseButtonUp(0)) GameEvent::OnMouseUp.Invoke();
    if (!engine::Input::GetMouseButton(0)) return;
    engine::Camera* cam = mainCamera.get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, 100.0f,
                                  LayerGround))
        return;
    const glm::vec3 d = hit.point - lastPos;
    // Compares squared lengths: 1e-10 stands for a step of 0.00001 units, so a pointer held still
    // sends no moves.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
    GameEvent::OnMouseMove.Invoke(hit.point);
    lastPos = hit.point;
}
