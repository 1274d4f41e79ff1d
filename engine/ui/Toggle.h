#pragma once
// An on/off switch: a click flips it and raises onValueChanged with the new value; code may set it
// with or without notifying. The check graphic is shown exactly while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    void Awake() override;

    bool isOn() const { return isOn_; }
    // Notifies only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace engine
