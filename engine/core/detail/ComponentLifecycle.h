#pragma once
// Internal: lifecycle flags of components for the frame loop and the object code.
#include "engine/core/Component.h"

namespace engine {

struct ComponentLifecycle {
    static bool& started(Component* c) { return c->started_; }
    static bool& awoken(Component* c) { return c->awoken_; }
    static bool& enabledCalled(Component* c) { return c->enabledCalled_; }
};

}  // namespace engine
