#pragma once
// Base of the widgets the player presses: interactable on its own and through the canvas groups
// above it, and tinting its target graphic by state (normal, pressed, disabled).
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { UpdateVisual(); }

    bool interactable() const { return interactable_; }
    virtual void SetInteractable(bool v);
    // Its own flag, enabled and active, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // The graphic tinted by state; by default the one on this object.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    // The target graphic when it is an image.
    Image* image() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void UpdateVisual();

private:
    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
};

}  // namespace engine
