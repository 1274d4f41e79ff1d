/*
 * A static front for the current World2D: settings, queries and steps are passed straight to it.
 * Install hooks the world's Frame into the engine's physics phase, and the setters call it first,
 * so changing a setting is enough to get the simulation running. Getters and queries do not
 * install anything.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/World2D.h"

namespace engine {
namespace {
// Held by the World, so each world has its own flag and gets its own physics system.
struct Installed {
    bool done = false;
};
}  // namespace

void Physics2D::Install() {
    // Taken by reference, so setting it below marks the world itself and later calls return early.
    bool& installed = World::Current().Get<Installed>().done;
    if (installed) return;
    installed = true;
    Engine::AddSystem(Phase::Physics, "physics2d",
                      [] { World2D::Get().Frame(Time::deltaTime(), Time::fixedDeltaTime()); });
}

glm::vec2 Physics2D::gravity() {
    return World2D::Get().gravity;
}
void Physics2D::SetGravity(const glm::vec2& g) {
    Install();
    World2D::Get().gravity = g;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Install();
    World2D::Get().SetIgnore(layerA, layerB, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // World2D answers whether the layers collide, hence the negation.
    return !World2D::Get().LayersCollide(layerA, layerB);
}

bool Physics2D::autoSimulation() {
    return World2D::Get().autoSimulation;
}
void Physics2D::SetAutoSimulation(bool on) {
    Install();
    World2D::Get().autoSimulation = on;
}

void Physics2D::Simulate(float dt) {
    // Zero, negative and NaN steps do nothing. The autoSimulation flag is not consulted here, so
    // manual stepping works with it off.
    if (dt > 0.0f) World2D::Get().Step(dt);
}

void Physics2D::SyncTransforms() {
    World2D::Get().Sync();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                float distance, int layerMask) {
    return World2D::Get().RaycastAll(origin, direction, distance, layerMask);
}

void Physics2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance, int layerMask,
                           std::vector<RaycastHit2D>& hits) {
    World2D::Get().RaycastAll(origin, direction, distance, layerMask, hits);
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    // The list comes nearest first, so the front is the closest hit; an empty list gives a hit
    // that tests false.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
    return World2D::Get().OverlapPoint(point, layerMask);
}

}  // namespace engine
