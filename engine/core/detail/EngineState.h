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
#include "engine/core/FramePool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/detail/Roster.h"

namespace engine::detail {

// From the frame pool, like the routine it steps: one is made for every coroutine started.
struct CoroutineEntry {
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* p, std::size_t size) noexcept { ReleaseFrame(p, size); }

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

// A phase's systems: replaced, never changed in place, so a run holds its own snapshot.
using SystemList = std::shared_ptr<const std::vector<SystemEntry>>;

struct EngineState {
    std::vector<Component*> components;    // sorted by execution order, then creation
    std::vector<RosterKey> componentKeys;  // the same order, kept beside it to find one by halving
    bool hasHoles = false;
    // The started, active and enabled components whose type wants Update and LateUpdate, in the
    // same order.
    Roster updating;
    std::vector<Ref<Component>> pendingStart;
    // Buffers RunStarts swaps in and out, kept for their capacity.
    std::vector<Ref<Component>> startBatch;
    std::vector<Component*> startReady;
    std::vector<std::unique_ptr<CoroutineEntry>> coroutines;
    uint64_t nextCoroutine = 1;
    std::vector<Ref<Object>> destroyQueue;
    SystemList systems[static_cast<int>(Phase::Render) + 1];
    Engine::SystemId nextSystem = 1;
    std::unordered_map<std::type_index, int> executionOrders;
};

}  // namespace engine::detail
