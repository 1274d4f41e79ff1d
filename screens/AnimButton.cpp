/*
 * SetInteractable hands its value to the base button and then to SetHighlight, which can also be
 * called alone to change the look without touching whether the button reacts. Missing references
 * are skipped, so a button may have just some of the parts.
 */
#include "screens/AnimButton.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SkeletonGraphic.h"

void AnimButton::SetInteractable(bool v) {
    Button::SetInteractable(v);
    SetHighlight(v);
}

void AnimButton::SetHighlight(bool on) {
    engine::SkeletonGraphic* graphic = anim.get();
    if (graphic) {
        if (engine::AnimationState* state = graphic->animationState()) {
            if (on)
                state->SetAnimation(0, onAnim, true);
            else if (!offAnim.empty())
                state->SetAnimation(0, offAnim, false);
            else
                state->SetEmptyAnimation(0, 0.0f);
        }
        // Only the on look sets the tint; switching off leaves the colour as it was.
        if (on) graphic->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Without an off object the picture is the off look as well, so it stays.
    if (engine::GameObject* off = offObj.get()) {
        off->SetActive(!on);
        if (graphic) graphic->gameObject()->SetActive(on);
    }
    if (engine::GameObject* onObject = onObj.get()) onObject->SetActive(on);
}
