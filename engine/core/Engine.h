#pragma once
// The frame loop and the registry of live components, coroutines and systems.
//
// Frame order: time, Input systems, Start of new components, Physics systems, Update,
// PostUpdate systems, coroutines, Animation systems, LateUpdate, PostLateUpdate systems,
// deferred destroys, scene loads, Render systems.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

enum class Phase { Input, Physics, PostUpdate, Animation, PostLateUpdate, EndOfFrame, Render };

class Engine {
public:
    // Runs one frame with the given unscaled delta time.
    static void Step(double unscaledDt);
    // Destroys the world (every object, routine, system, scene and module state) and makes a
    // fresh one (tests, shutdown).
    static void Reset();

    // Engine modules hook in here; systems run in registration order within a phase.
    using SystemId = uint64_t;
    static SystemId AddSystem(Phase phase, std::string name, std::function<void()> fn);
    static void RemoveSystem(SystemId id);

    // Component registry
    static void RegisterComponent(Component* c);
    static void UnregisterComponent(Component* c);
    // Start runs at the beginning of the next frame, before the component's first Update.
    static void QueueStart(Component* c);
    static const std::vector<Component*>& components();

    // Coroutines
    static Coroutine StartCoroutine(Component* owner, Routine routine);
    static void StopCoroutine(Coroutine c);
    static void StopCoroutines(Component* owner);
    static void StopCoroutinesOf(GameObject* go);
    static bool IsCoroutineRunning(Coroutine c);
    static size_t coroutineCount();

    // Deferred destroy
    static void QueueDestroy(Object* obj);
    static void FlushDestroyed();

    // Runs a callback and logs whatever escapes it with the object's name. Called in place: every
    // Update goes through here.
    template <class F>
    static void SafeCall(const Object* owner, const char* what, F&& fn) {
        // A callback may destroy its own owner, so the name is looked up through a handle afterwards.
        const Ref<const Object> ref(owner);
        detail::RunGuarded([&] { return CallContext(what, ref.get()); }, std::forward<F>(fn));
    }

    // Raises OnApplicationFocus / OnApplicationPause on every active component.
    static void BroadcastFocus(bool focus);
    static void BroadcastPause(bool pause);

    // True while Reset tears the world down.
    static bool isResetting();

private:
    // What a log line says of a callback that threw: "what of <object name>".
    static std::string CallContext(const char* what, const Object* owner);
};

}  // namespace engine
