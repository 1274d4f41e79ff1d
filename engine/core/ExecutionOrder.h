#pragma once
// Execution-order values per component type, like a project's script order setting; kept by the
// world, so a reset forgets them.
#include <typeindex>

namespace engine {

class ExecutionOrder {
public:
    template <class T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    static void Set(std::type_index type, int order);
    static int Get(std::type_index type);
};

}  // namespace engine
