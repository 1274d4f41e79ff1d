#include "engine/anim/AnimationSystem.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
bool installed = false;
}

void AnimationSystem::Ensure() {
    // Registering while Reset runs its hooks would touch the hook list being walked.
    if (installed || Engine::isResetting()) return;
    installed = true;
    Engine::AddSystem(Phase::Animation, "animation", [] {
        detail::TickTweens();
        detail::TickClipAnimations();
        detail::TickAnimators();
        detail::TickSkeletons();
        detail::TickBoneFollowers();
    });
    Engine::AddResetHook([] {
        installed = false;
        detail::ResetTweens();
    });
}

}  // namespace engine
