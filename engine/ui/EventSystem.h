#pragma once
// Turns the primary pointer into interface events once a frame (in the input phase, before
// Start and Update): the pointer is hit-tested against the raycast-target graphics in draw order,
// top first, and the press, release, click and drag go to the handlers of the top-most hit. A hit
// under a canvas group that is not interactable swallows the pointer: nothing below receives it.
// Game code asks IsPointerOverGameObject() to leave alone the pointer the interface took.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class EventSystem {
public:
    // Every raycast target under the screen point, top-most first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screen);

    // True while the pointer lies over an interface element that catches it.
    static bool IsPointerOverGameObject();
    // The element the press of the pointer went to, while it is held.
    static GameObject* pressedObject();
    // The pointer as the event system saw it this frame; its current hit is searched for only in a
    // frame with the button down, held or released.
    static const PointerEventData& pointer();

    // Pixels the pointer must travel before a press becomes a drag.
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);
    // While off, the pointer reaches no interface element (IsPointerOverGameObject is false).
    static bool enabled();
    static void SetEnabled(bool enabled);

    // The frame step: reads Input and sends the events.
    static void Process();

    // The nearest object from go up whose enabled components implement I; null when none.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<I>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Calls f on every enabled component of target implementing I. Objects under a canvas group
    // that is not interactable receive nothing. True when something received it.
    template <class I, class F>
    static bool Execute(GameObject* target, F&& f) {
        if (!target || !GroupState::Of(target).interactable) return false;
        Ref<GameObject> alive(target);
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            Component* c = r.get();
            if (!c || !alive || !c->isActiveAndEnabled()) continue;
            I* handler = dynamic_cast<I*>(c);
            Engine::SafeCall(c, "pointer event", [&] { f(*handler); });
        }
        return !receivers.empty();
    }

private:
    template <class I>
    static bool CanHandle(const GameObject* go) {
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
};

}  // namespace engine
