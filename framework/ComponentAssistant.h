#pragma once
// Component base whose static main is the most recently constructed instance of T (or of a
// subclass). Nothing clears it; a destroyed main reads as absent through the handle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Kestor::GameCore {

template <class T>
class ComponentAssistant : public engine::Component {
public:
    ComponentAssistant() { _main = this; }

    static T* main() {
        // The downcast waits until the object is read: at construction time T is not built yet.
        ComponentAssistant* m = _main.get();
        return m ? static_cast<T*>(m) : nullptr;
    }

private:
    static inline engine::Ref<ComponentAssistant> _main;
};

}  // namespace Kestor::GameCore
