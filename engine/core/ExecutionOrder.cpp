/*
 * Keeps an order number per component type in the current world's engine state.
 */
#include "engine/core/ExecutionOrder.h"

#include "engine/core/World.h"
#include "engine/core/detail/EngineState.h"

namespace engine {
namespace {
std::unordered_map<std::type_index, int>& orders() {
    return World::Current().engine().executionOrders;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) {
    orders()[type] = order;
}

// A type never set has order 0, and asking adds no entry.
int ExecutionOrder::Get(std::type_index type) {
    auto it = orders().find(type);
    return it == orders().end() ? 0 : it->second;
}

}  // namespace engine
