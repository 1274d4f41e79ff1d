#pragma once
// Everything one run of the game holds: its objects and scenes, the frame loop's registries, time
// and input, plus a typed slot for each module or game registry that keeps state of its own.
// Engine::Reset destroys the world and makes a new one, so no state outlives it by accident.
//
// Teardown order: every object of every scene (while all state is whole), pending starts,
// destroys and routines, then the slots newest first, then the core state.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct EngineState;
struct SceneState;
struct TimeState;
struct InputState;
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The engine's world, made on first use.
    static World& Current();
    // Destroys the current world and makes a fresh one (Engine::Reset).
    static void Replace();

    // The state of type T in this world, default-constructed on first use.
    template <class T>
    T& Get() {
        const size_t key = KeyOf<T>();
        if (key < byKey_.size() && byKey_[key]) return *static_cast<T*>(byKey_[key]);
        auto slot = std::make_unique<Held<T>>();
        T* value = &slot->value;
        Adopt(key, std::move(slot), value);
        return *value;
    }

    // True while the world is being torn down.
    bool tearingDown() const { return tearingDown_; }

    detail::EngineState& engine() { return *engine_; }
    detail::SceneState& scenes() { return *scenes_; }
    detail::TimeState& time() { return *time_; }
    detail::InputState& input() { return *input_; }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Held final : Slot {
        T value{};
    };
    struct Entry {
        size_t key;
        std::unique_ptr<Slot> slot;
    };

    static size_t NextKey();
    template <class T>
    static size_t KeyOf() {
        static const size_t key = NextKey();
        return key;
    }
    void Adopt(size_t key, std::unique_ptr<Slot> slot, void* value);
    void TearDown();

    // Core state, destroyed after the slots.
    std::unique_ptr<detail::TimeState> time_;
    std::unique_ptr<detail::InputState> input_;
    std::unique_ptr<detail::EngineState> engine_;
    std::unique_ptr<detail::SceneState> scenes_;
    std::vector<Entry> slots_;  // in order of creation
    std::vector<void*> byKey_;  // value of each slot type, by key
    bool tearingDown_ = false;
};

}  // namespace engine
