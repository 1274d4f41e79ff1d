/*
 * Registers one frame callback per world that runs the five animation ticks in the order written
 * here.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Installed {
    bool done = false;
};
}  // namespace

void AnimationSystem::Ensure() {
    // A reference, so setting it below marks the world itself and later calls return early.
    bool& installed = World::Current().Get<Installed>().done;
    if (installed) return;
    installed = true;
    Engine::AddSystem(Phase::Animation, "animation", [] {
        detail::TickTweens();
        detail::TickClipAnimations();
        detail::TickAnimators();
        detail::TickSkeletons();
        detail::TickBoneFollowers();
    });
}

}  // namespace engine
