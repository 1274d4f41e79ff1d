/*
 * Drives a frame and keeps the lists it walks, all held in the current world's EngineState.
 * Components enter a sorted roster and a start queue; RunStarts marks them started, and from then
 * on the update passes can reach them. Callbacks may add, stop or destroy things in the middle of
 * a walk, so the walks use snapshots, marks and null slots, and the lists are cleaned up
 * afterwards. Step fixes the order in which this happens.
 */
#include "engine/core/Engine.h"
#include "engine/core/detail/ComponentLifecycle.h"

#include <algorithm>
#include <memory>

#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/detail/BlockHeap.h"
#include "engine/core/detail/EngineState.h"

namespace engine {
namespace {

using detail::CoroutineEntry;
using detail::EngineState;
using detail::RosterKey;

// Looked up through the current world at each use, so nothing here holds on to the state of a
// world that Reset has replaced.
EngineState& S() {
    return World::Current().engine();
}

// Order -10 runs before order 0; at equal order the component created first goes first.
bool Before(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->creationIndex() < b->creationIndex();
}

// The name a log line gives an object: a component goes by its game object.
std::string OwnerName(const Object* owner) {
    const auto* c = dynamic_cast<const Component*>(owner);
    if (c && c->gameObject()) return c->gameObject()->name();
    return owner ? owner->name() : std::string();
}

void RunSystems(Phase phase) {
    // A system added or removed while the phase runs changes the list for the next run only.
    const detail::SystemList systems = S().systems[static_cast<int>(phase)];
    if (!systems) return;
    for (const detail::SystemEntry& sys : *systems)
        detail::RunGuarded([&] { return "system " + sys.name; }, sys.fn);
}

RosterKey KeyOf(const Component* c) {
    return {c->executionOrder(), c->creationIndex()};
}

// Slides the live entries down over the holes: A, null, C becomes A, C. Pointers and keys move in
// step, because an index found in one list is used in the other.
void Compact() {
    EngineState& s = S();
    if (!s.hasHoles) return;
    size_t kept = 0;
    for (size_t i = 0; i < s.components.size(); ++i) {
        if (!s.components[i]) continue;
        s.components[kept] = s.components[i];
        s.componentKeys[kept] = s.componentKeys[i];
        ++kept;
    }
    s.components.resize(kept);
    s.componentKeys.resize(kept);
    s.hasHoles = false;
}

void RunStarts() {
    EngineState& s = S();
    if (s.pendingStart.empty()) return;
    // Swapped with kept buffers, so a frame with starts does not allocate once they have grown.
    std::vector<Ref<Component>> pending;
    // The first swap takes the empty kept buffer, the second trades it for the queue. Whatever a
    // Start callback queues therefore lands in pendingStart and waits for the next frame.
    pending.swap(s.startBatch);
    pending.swap(s.pendingStart);
    std::vector<Component*> ready;
    ready.swap(s.startReady);
    ready.clear();
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->IsDestroyRequested()) continue;
        ready.push_back(c);
    }
    pending.clear();
    pending.swap(s.startBatch);
    StableSortInPlace(ready, Before);
    for (Component* c : ready) {
        // A Start earlier in this batch may have destroyed this component, so it is checked
        // through a handle before use.
        Ref<Component> ref(c);
        if (!ref) continue;
        // An inactive one is queued again when it becomes active.
        if (ComponentLifecycle::started(c) || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a component queued twice gets one Start, and one whose Start
        // throws is not started again.
        ComponentLifecycle::started(c) = true;
        ComponentLifecycle::Sync(c);
        Engine::SafeCall(c, "Start", [c] { c->Start(); });
    }
    ready.clear();
    ready.swap(s.startReady);
}

template <class F>
void RunUpdates(F&& call) {
    // Only started components are seated, so one added meanwhile waits for the next frame.
    S().updating.ForEach(call);
}

void RunCoroutines() {
    EngineState& s = S();
    const int64_t frame = Time::frameCount();
    const size_t n = s.coroutines.size();
    // Routines started during the loop lie beyond n and are not ticked. Entries are held by
    // pointer, so e stays good when the list grows.
    for (size_t i = 0; i < n && i < s.coroutines.size(); ++i) {
        CoroutineEntry* e = s.coroutines[i].get();
        // StartCoroutine has already run this frame's step for a routine started in this frame.
        if (e->stopped || e->startFrame == frame) continue;
        if (!e->ownerRef) {
            e->stopped = true;
            continue;
        }
        const bool ran = detail::RunGuarded([e] { return "coroutine of " + OwnerName(e->ownerRef.get()); },
                                            [e] { e->stopped = !e->stepper.Tick(); });
        if (!ran) e->stopped = true;
    }
    // The only place where entries leave the list; stopping a routine just marks it, so the loop
    // above never loses its position.
    std::erase_if(s.coroutines, [](auto& e) { return e->stopped; });
}

}  // namespace

// A component started here can get Update and LateUpdate in the same frame. One created during
// Update is queued and starts in the next.
void Engine::Step(double unscaledDt) {
    Time::BeginFrame(unscaledDt);
    Input::BeginFrame();
    RunSystems(Phase::Input);
    RunStarts();
    RunSystems(Phase::Physics);
    RunUpdates([](Component* c) { SafeCall(c, "Update", [c] { c->Update(); }); });
    RunSystems(Phase::PostUpdate);
    RunCoroutines();
    RunSystems(Phase::Animation);
    RunUpdates([](Component* c) { SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); }); });
    RunSystems(Phase::PostLateUpdate);
    FlushDestroyed();
    SceneManager::ProcessLoads();
    RunSystems(Phase::EndOfFrame);
    Compact();
    RunSystems(Phase::Render);
}

void Engine::Reset() {
    World::Replace();
    // With the old world's objects gone, their regions go back to the system heap.
    detail::TrimBlocks();
}

bool Engine::isResetting() {
    return World::Current().tearingDown();
}

Engine::SystemId Engine::AddSystem(Phase phase, std::string name, std::function<void()> fn) {
    EngineState& s = S();
    SystemId id = s.nextSystem++;
    detail::SystemList& list = s.systems[static_cast<int>(phase)];
    // A running phase may hold the old list, so the change is made in a copy. The first system of
    // a phase has no list to copy.
    auto next = list ? std::make_shared<std::vector<detail::SystemEntry>>(*list)
                     : std::make_shared<std::vector<detail::SystemEntry>>();
    next->push_back({id, std::move(name), std::move(fn)});
    list = std::move(next);
    return id;
}

void Engine::RemoveSystem(SystemId id) {
    for (auto& list : S().systems) {
        // Ids come from one counter shared by the phases, so a list without this id is left as it
        // is, uncopied.
        if (!list || std::none_of(list->begin(), list->end(), [&](auto& e) { return e.id == id; })) continue;
        auto next = std::make_shared<std::vector<detail::SystemEntry>>(*list);
        std::erase_if(*next, [&](auto& e) { return e.id == id; });
        list = std::move(next);
    }
}

void Engine::RegisterComponent(Component* c) {
    // Transforms stay out of the roster, so walks over components() do not meet them.
    if (dynamic_cast<Transform*>(c)) return;
    EngineState& s = S();
    const RosterKey key = KeyOf(c);
    // Both lists take the insertion at the same index, which keeps them parallel and the keys
    // sorted for the binary search in UnregisterComponent.
    const auto at =
        std::upper_bound(s.componentKeys.begin(), s.componentKeys.end(), key) - s.componentKeys.begin();
    s.componentKeys.insert(s.componentKeys.begin() + at, key);
    s.components.insert(s.components.begin() + at, c);
    // Whether a type updates is fixed, so it is asked once.
    if (c->WantsUpdates()) ComponentLifecycle::SeatForUpdates(c, &s.updating);
}

void Engine::QueueStart(Component* c) {
    if (!ComponentLifecycle::started(c)) S().pendingStart.emplace_back(c);
}

void Engine::UnregisterComponent(Component* c) {
    EngineState& s = S();
    // The search needs the key used at registration, so a component's execution order must not
    // change while it is registered. One that was not registered, such as a Transform, is not
    // found and nothing happens.
    const RosterKey key = KeyOf(c);
    const auto it = std::lower_bound(s.componentKeys.begin(), s.componentKeys.end(), key);
    if (it == s.componentKeys.end() || *it != key) return;
    Component*& slot = s.components[static_cast<size_t>(it - s.componentKeys.begin())];
    if (slot != c) return;
    // Only the pointer is cleared. The key stays, so the keys remain sorted and no index shifts
    // under a walk in progress; Compact closes the hole later.
    slot = nullptr;
    s.hasHoles = true;
}

// Returns the live list, without holes at that moment. A component unregistered during a walk
// leaves a null, and one registered can shift or reallocate the list, so callers that run
// callbacks take a copy.
const std::vector<Component*>& Engine::components() {
    Compact();
    return S().components;
}

// Runs the routine's first step before returning; RunCoroutines takes over from the next frame. A
// failed check gives an empty handle. The raw pointer survives further routines being started in
// that step, since a growing list moves only the owning pointers.
Coroutine Engine::StartCoroutine(Component* owner, Routine routine) {
    if (!ENGINE_CHECK(owner, "Component", "StartCoroutine with a null owner")) return {};
    if (!ENGINE_CHECK(HandleTable::IsLive(owner), "Component", "StartCoroutine on a destroyed owner"))
        return {};
    EngineState& s = S();
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = s.nextCoroutine++;
    entry->owner = owner;
    entry->ownerRef = owner;
    entry->stepper = RoutineStepper(std::move(routine));
    entry->startFrame = Time::frameCount();
    owner->coroutinesStarted_ = true;
    CoroutineEntry* raw = entry.get();
    s.coroutines.push_back(std::move(entry));
    Coroutine handle{raw->id};
    const bool ran = detail::RunGuarded([raw] { return "coroutine of " + OwnerName(raw->ownerRef.get()); },
                                        [raw] { raw->stopped = !raw->stepper.Start(); });
    if (!ran) raw->stopped = true;
    return handle;
}

void Engine::StopCoroutine(Coroutine c) {
    for (auto& e : S().coroutines)
        if (e->id == c.id) e->stopped = true;
}

void Engine::StopCoroutines(Component* owner) {
    // Components are switched off and destroyed far more often than they run coroutines.
    if (!owner->coroutinesStarted_) return;
    owner->coroutinesStarted_ = false;
    for (auto& e : S().coroutines)
        if (e->owner == owner) e->stopped = true;
}

void Engine::StopCoroutinesOf(GameObject* go) {
    for (auto& c : go->components()) StopCoroutines(c.get());
}

// False for a stopped routine and equally for an id no longer in the list.
bool Engine::IsCoroutineRunning(Coroutine c) {
    for (auto& e : S().coroutines)
        if (e->id == c.id) return !e->stopped;
    return false;
}

size_t Engine::coroutineCount() {
    size_t n = 0;
    for (auto& e : S().coroutines) n += e->stopped ? 0u : 1u;
    return n;
}

void Engine::QueueDestroy(Object* obj) {
    S().destroyQueue.emplace_back(obj);
}

// Destroying an object may queue others, so the queue is moved out and the loop repeats until none
// are left. An object queued twice, or already gone with another, has an empty handle by its turn
// and is skipped.
void Engine::FlushDestroyed() {
    EngineState& s = S();
    while (!s.destroyQueue.empty()) {
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& r : queue)
            if (Object* o = r.get()) GameObject::DestroyImmediate(o);
    }
}

std::string Engine::CallContext(const char* what, const Object* owner) {
    return std::string(what) + " of " + OwnerName(owner);
}

void Engine::BroadcastFocus(bool focus) {
    // A copy, because a callback may create or destroy components. The handle check then skips
    // those destroyed since.
    auto comps = components();
    for (Component* c : comps) {
        Ref<Component> r(c);
        if (r && c->isActiveAndEnabled())
            SafeCall(c, "OnApplicationFocus", [c, focus] { c->OnApplicationFocus(focus); });
    }
}

void Engine::BroadcastPause(bool pause) {
    auto comps = components();
    for (Component* c : comps) {
        Ref<Component> r(c);
        if (r && c->isActiveAndEnabled())
            SafeCall(c, "OnApplicationPause", [c, pause] { c->OnApplicationPause(pause); });
    }
}

}  // namespace engine
