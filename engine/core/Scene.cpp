/*
 * Manages the scenes of the current World: registered builders, one active scene and a persistent
 * one made on first use. LoadScene and LoadSceneAsync only queue a request; ProcessLoads later
 * carries it out through DoLoad, which destroys the old roots, builds the new scene and announces
 * the change. Objects moved to the persistent scene are not among those roots, so they outlive a
 * load.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/detail/SceneState.h"

namespace engine {
namespace {

using detail::SceneState;

SceneState& state() {
    return World::Current().scenes();
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    state().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return state().builders.count(name) > 0;
}

Scene* SceneManager::GetActiveScene() {
    SceneState& s = state();
    // Created on demand, so callers get a scene even before the first load; no change event is
    // raised for it.
    if (!s.active) {
        s.active = std::make_unique<Scene>();
        s.active->name_ = "Untitled";
        s.active->handle_ = s.nextHandle++;
    }
    return s.active.get();
}

std::vector<Scene*> SceneManager::loadedScenes() {
    std::vector<Scene*> out{GetActiveScene()};
    if (state().persistent) out.push_back(state().persistent.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    SceneState& s = state();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>();
        s.persistent->name_ = "DontDestroyOnLoad";
        s.persistent->handle_ = s.nextHandle++;
    }
    Transform* rootT = go->transform()->root();
    GameObject* root = rootT->gameObject();
    if (root != go)
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects: keeping the root '" +
                          root->name() + "'");
    Scene* from = root->scene_;
    // Stops a second call from listing the same root twice.
    if (from == s.persistent.get()) return;
    if (from) std::erase(from->roots_, root);
    root->scene_ = s.persistent.get();
    s.persistent->roots_.push_back(root);
}

Event<Scene*, Scene*>& SceneManager::activeSceneChanged() {
    return state().activeSceneChanged;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    // One slot: a later request before the next ProcessLoads replaces this one.
    state().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // Marked done at once, since it is never queued and nothing else would finish it.
        op->done_ = true;
        return op;
    }
    state().asyncOps.push_back(op);
    return op;
}

void SceneManager::ProcessLoads() {
    SceneState& s = state();
    // A background load takes at least two frames: it is never done in the frame it was asked for.
    auto ops = s.asyncOps;
    // Walks a copy, because finished operations leave the queue and a builder may add new ones;
    // those start counting at the next call.
    for (auto& op : ops) {
        ++op->framesWaited_;
        op->progress_ = 0.9f;
        // The first call counts 1 and only sets progress to 0.9; the second may load. While
        // activation is disallowed the operation stays queued at 0.9.
        if (op->framesWaited_ >= 2 && op->allowSceneActivation) {
            std::erase(s.asyncOps, op);
            DoLoad(op->scene_);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    if (!s.pendingLoad.empty()) {
        std::string name = std::move(s.pendingLoad);
        // Emptied before DoLoad, so a scene requested by the builder stays pending for the next
        // call.
        s.pendingLoad.clear();
        DoLoad(name);
    }
}

void SceneManager::DoLoad(const std::string& name) {
    SceneState& s = state();
    std::unique_ptr<Scene> old = std::move(s.active);
    if (old) {
        // Copied so that changes to the scene's root list during destruction cannot upset the
        // loop.
        auto roots = old->roots_;
        for (GameObject* go : roots) GameObject::DestroyImmediate(go);
        Engine::FlushDestroyed();
        old->loaded_ = false;
    }
    // Installed before the builder runs, so GetActiveScene inside it returns the new scene.
    s.active = std::make_unique<Scene>();
    s.active->name_ = name;
    s.active->handle_ = s.nextHandle++;
    Scene* now = s.active.get();
    auto it = s.builders.find(name);
    if (it != s.builders.end()) {
        detail::RunGuarded([&] { return "building scene '" + name + "'"; }, it->second);
    }
    // The old scene is null if none was active, and is freed when this function returns, so
    // listeners must not keep the pointer.
    activeSceneChanged().Invoke(old.get(), now);
}

// Destroys the root objects, active scene first, but keeps the Scene records and builders.
void SceneManager::DestroyAll() {
    SceneState& s = state();
    for (Scene* scene : {s.active.get(), s.persistent.get()}) {
        if (!scene) continue;
        auto roots = scene->roots_;
        for (GameObject* go : roots) GameObject::DestroyImmediate(go);
    }
}

}  // namespace engine
