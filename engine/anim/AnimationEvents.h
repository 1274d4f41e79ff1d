#pragma once
// Clip events reach component methods by name: a component binds a handler under an event's
// function name on its object, and the clip players send each event they pass to the object.
// Handlers of destroyed components are skipped; an event nobody handles is logged once per name.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationEventTable final : public Component {
public:
    bool WantsUpdates() const override { return false; }

    using Handler = std::function<void(const AnimationEvent&)>;
    void Bind(Component* owner, std::string functionName, Handler handler);
    void Unbind(Component* owner, const std::string& functionName);
    // Calls every live handler of the event's function name; false when there was none.
    bool Dispatch(const AnimationEvent& e);

private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

class AnimationEvents {
public:
    static void Bind(Component* owner, std::string functionName, AnimationEventTable::Handler handler);
    template <class C>
    static void Bind(C* owner, std::string functionName, void (C::*method)()) {
        Bind(owner, std::move(functionName), [owner, method](const AnimationEvent&) { (owner->*method)(); });
    }
    template <class C>
    static void Bind(C* owner, std::string functionName, void (C::*method)(const AnimationEvent&)) {
        Bind(owner, std::move(functionName),
             [owner, method](const AnimationEvent& e) { (owner->*method)(e); });
    }
    static void Unbind(Component* owner, const std::string& functionName);
    // Sends an event to the handlers on the object; clip name only for the warning.
    static void Send(GameObject* target, const AnimationEvent& e, const std::string& clipName);
};

}  // namespace engine
