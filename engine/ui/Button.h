#pragma once
// A press-and-release on the button, while it is interactable, raises onClick. Screens replace
// the listeners with onClick.RemoveAllListeners() then AddListener(...), keeping the subscription.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
