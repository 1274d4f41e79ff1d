#pragma once
// Fades, locks or lets clicks through a whole subtree. Alphas multiply and the two flags combine
// (all must allow) down the hierarchy, up to a group that ignores its parents.
#include "engine/anim/IAnimatedProperties.h"
#include "engine/anim/IFadeTarget.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// A fade tween drives its alpha; clips animate "alpha".
class CanvasGroup : public Component, public IFadeTarget, public IAnimatedProperties {
public:
    bool WantsUpdates() const override { return false; }

    float alpha() const { return alpha_; }
    float GetAlpha() const override { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float a) override;
    bool SetAnimatedProperty(std::string_view property, float value) override;
    // Off: selectables below ignore the pointer, and no pointer event reaches anything below.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Off: graphics below are not hit, so the pointer reaches what lies under them.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the groups above an object (and on it) allow.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Folds the enabled groups of one object into the state inherited from its parent.
    static GroupState Apply(GroupState inherited, const GameObject* go);
    // Walks from the root down to go.
    static GroupState Of(const GameObject* go);
};

}  // namespace engine
