#pragma once
// Internal: the frame loop's registries, held by the world.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::detail {

struct CoroutineEntry {
    uint64_t id;
    Component* owner;
    Ref<Component> ownerRef;
    RoutineStepper stepper;
    int64_t startFrame;
    bool stopped = false;
};

struct SystemEntry {
    Engine::SystemId id;
    std::string name;
    std::function<void()> fn;
};

struct EngineState {
    std::vector<Component*> components;  // sorted by execution order, then creation
    bool hasHoles = false;
    std::vector<Ref<Component>> pendingStart;
    std::vector<std::unique_ptr<CoroutineEntry>> coroutines;
    uint64_t nextCoroutine = 1;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<SystemEntry> systems[static_cast<int>(Phase::Render) + 1];
    Engine::SystemId nextSystem = 1;
    std::unordered_map<std::type_index, int> executionOrders;
};

}  // namespace engine::detail
