#pragma once
// The 2D simulation: settings, queries and stepping.
//
// Stepping: in Phase::Physics (after Start, before Update) the world runs as many fixed steps of
// Time::fixedDeltaTime as the frame's scaled time allows (at most kMaxStepsPerFrame). Each step:
// bodies and static colliders whose transforms moved are placed there, Box2D steps, dynamic and
// moving kinematic bodies write their pose back, trigger overlaps are found, and only then are the
// callbacks delivered (solid contacts first, then trigger exits, then trigger enters, in a fixed
// order). A callback may destroy or disable anything: an enter whose colliders are gone or disabled
// by then is dropped. A trigger overlap ends (OnTriggerExit2D on both sides) when a step no longer
// finds it or when one of its colliders was disabled, deactivated or destroyed since the last step;
// the exit is delivered after the next step, to each side whose object is still in use, naming the
// other collider as long as it exists.
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int DefaultRaycastLayers = ~LayerMask::Bit(Layers::IgnoreRaycast);
    static constexpr int AllLayers = LayerMask::Everything;
    static constexpr int kMaxStepsPerFrame = 8;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Registers the physics phase once per world. Colliders and bodies call it when enabled.
    static void Install();

    static glm::vec2 gravity();
    static void SetGravity(const glm::vec2& g);

    // The layer collision matrix (symmetric); everything collides until told otherwise. Kept by
    // the world, so Engine::Reset restores it.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool LayersCollide(int layerA, int layerB) { return !GetIgnoreLayerCollision(layerA, layerB); }

    // When false the frame loop does not step; Simulate still does.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);

    // One step of dt seconds, with its callbacks.
    static void Simulate(float dt);
    // Places bodies and colliders at their transforms now (queries do this themselves).
    static void SyncTransforms();

    // Every collider along the ray within distance whose layer is in the mask, triggers included,
    // nearest first (ties in creation order). A collider the ray starts in is hit at distance 0.
    static std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                float distance = kInfinity,
                                                int layerMask = DefaultRaycastLayers);
    // The same into `hits` (its old content dropped), reusing its room.
    static void RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance, int layerMask,
                           std::vector<RaycastHit2D>& hits);
    // The nearest of those; a false hit when there is none.
    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = kInfinity, int layerMask = DefaultRaycastLayers);
    // The first collider (creation order) containing the point.
    static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = AllLayers);
};

}  // namespace engine
