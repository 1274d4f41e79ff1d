/*
 * Tints a widget's target graphic from its own flags, the canvas groups above it and the press
 * state, recomputing the tint after changes and again in LateUpdate, which picks up group changes
 * that make no call here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    UpdateVisual();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::white());
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) pressed_ = false;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && isActiveAndEnabled() && GroupState::Of(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // UpdateVisual touches just the current target, so the old graphic has to lose its tint here.
    if (Graphic* old = targetGraphic_.get(); old && old != g) old->SetTint(Color::white());
    targetGraphic_ = g;
    UpdateVisual();
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic_.get());
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    UpdateVisual();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    UpdateVisual();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a press also ends on a widget that stopped being
    // interactable while held.
    pressed_ = false;
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    if (transition_ != Transition::ColorTint) {
        g->SetTint(Color::white());
        return;
    }
    // Tested before pressed_, because a canvas group can block the widget while the press flag is
    // still set.
    if (!IsInteractable()) {
        g->SetTint(colors_.disabledColor);
    } else {
        g->SetTint(pressed_ ? colors_.pressedColor : colors_.normalColor);
    }
}

}  // namespace engine
