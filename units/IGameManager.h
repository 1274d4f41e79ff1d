#pragma once
// The battle controller as units see it: the level's state and the horizontal bounds of the
// battlefield. board/GameManager derives from it; the board depends on units, so units reach the
// controller only through this.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/GameState.h"

namespace engine {
class Component;
}

class IGameManager {
public:
    // The tilt, as Euler angles in degrees, that a board cell gives to the unit it takes in.
    static inline glm::vec3 rotateOffset{-25.0f, 0.0f, 0.0f};
    // What a controller-less scene (a tool, a test) clamps to.
    static constexpr float kDefaultMinX = -0.6f;
    static constexpr float kDefaultMaxX = 7.0f;

    float minX = kDefaultMinX;
    float maxX = kDefaultMaxX;

    virtual GameState state() const = 0;

    // The live controller of the running scene, or null. Found on first use and kept while it lives.
    static IGameManager* Instance();
    // The controller's state, or Prepare without one.
    static GameState CurrentState();

protected:
    IGameManager() = default;
    virtual ~IGameManager() = default;
    // The controller announces itself on creation, so the lookup needs no scene search.
    static void Register(IGameManager* controller, engine::Component* component);

private:
    static inline engine::Ref<engine::Component> instance_;
    static inline IGameManager* view_ = nullptr;
};
