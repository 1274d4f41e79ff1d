#include "engine/core/World.h"

#include "engine/core/FramePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/detail/EngineState.h"
#include "engine/core/detail/InputState.h"
#include "engine/core/detail/SceneState.h"

namespace engine {
namespace {

// Never destroyed at exit: objects left then may still reach into their world as they die.
World*& CurrentSlot() {
    static World* world = nullptr;
    return world;
}

bool HasObjects(const detail::SceneState& s) {
    return (s.active && s.active->rootCount() > 0) || (s.persistent && s.persistent->rootCount() > 0);
}

}  // namespace

World::World()
    : time_(std::make_unique<detail::TimeState>()),
      input_(std::make_unique<detail::InputState>()),
      engine_(std::make_unique<detail::EngineState>()),
      scenes_(std::make_unique<detail::SceneState>()) {}

World::~World() {
    TearDown();
}

World& World::Current() {
    World*& w = CurrentSlot();
    if (!w) w = new World();
    return *w;
}

void World::Replace() {
    World*& w = CurrentSlot();
    // The old world stays current while it dies, so what dies with it reaches its own state.
    delete w;
    // The old world's routines are gone; the frames kept for them go back to the heap.
    detail::TrimFramePool();
    w = new World();
}

size_t World::NextKey() {
    static size_t next = 0;
    return next++;
}

void World::Adopt(size_t key, std::unique_ptr<Slot> slot, void* value) {
    if (key >= byKey_.size()) byKey_.resize(key + 1, nullptr);
    byKey_[key] = value;
    slots_.push_back({key, std::move(slot)});
}

void World::TearDown() {
    tearingDown_ = true;
    // An OnDestroy may make new objects; those go too.
    for (int pass = 0; pass < 8 && (pass == 0 || HasObjects(*scenes_)); ++pass) {
        SceneManager::DestroyAll();
        Engine::FlushDestroyed();
    }
    {
        // A routine's frame may stop other routines as it is destroyed.
        auto routines = std::move(engine_->coroutines);
        engine_->coroutines.clear();
    }
    engine_->pendingStart.clear();
    engine_->destroyQueue.clear();
    // Module and game state, newest first: a slot made on top of another may still use it.
    while (!slots_.empty()) {
        Entry e = std::move(slots_.back());
        slots_.pop_back();
        byKey_[e.key] = nullptr;
        e.slot.reset();
    }
    scenes_.reset();
    engine_.reset();
    input_.reset();
    time_.reset();
}

}  // namespace engine
