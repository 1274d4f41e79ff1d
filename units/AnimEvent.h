#pragma once
// Relays two named events of the engine's clip animation ("throw" and "refill" moments set on a
// template's clips) to listeners bound on the object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AnimEvent : public engine::Component {
public:
    engine::Event<> OnThrow;
    engine::Event<> OnRefill;

    void ThrowEvent() { OnThrow.Invoke(); }
    void RefillEvent() { OnRefill.Invoke(); }

    bool WantsUpdates() const override { return false; }
};
