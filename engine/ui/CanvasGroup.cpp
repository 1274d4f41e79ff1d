/*
 * Folds the canvas groups along an object's path into one GroupState. Of collects the path up to
 * the root, then runs Apply from the root down, so each object starts from what its parents allow.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

bool CanvasGroup::SetAnimatedProperty(std::string_view property, float value) {
    if (property != "alpha") return false;
    SetAlpha(value);
    return true;
}

GroupState GroupState::Apply(GroupState state, const GameObject* go) {
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
        // Starts afresh with full alpha and both flags on: under a parent at 0.5, a group at 0.8
        // yields 0.8, not 0.4.
        if (g->ignoreParentGroups()) state = GroupState{};
        state.alpha *= g->alpha();
        state.interactable = state.interactable && g->interactable();
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
    }
    return state;
}

GroupState GroupState::Of(const GameObject* go) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = go->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(state, *it);
    return state;
}

}  // namespace engine
