#pragma once
// A manager component with one instance in use: found on first use, kept while it lives,
// forgotten when it is destroyed. The lookup never creates an object.
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "framework/Prefab.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* t = Live()) return t;
        instance = engine::FindObjectOfType<T>(false);
        if (!Live()) instance = FindObjectOfTypeInScene();
        return Live();
    }

    // Whether an instance is registered; does not search.
    static bool HasInstance() { return Live() != nullptr; }

    // The active scene's roots in order, each with its descendants, inactive ones included.
    static T* FindObjectOfTypeInScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene) return nullptr;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* t = SearchTree(root)) return t;
        return nullptr;
    }

    // Forgets the registration when it is this object; destroys nothing.
    void Destroy() {
        if (static_cast<engine::Component*>(instance.get()) == this) instance.reset();
    }

    // Creation hook: the first object registers itself; later ones stay alive, unregistered.
    void Awake() override {
        if (!Live()) instance = static_cast<T*>(this);
    }
    // Destruction hook.
    void OnDestroy() override { Destroy(); }

protected:
    static inline engine::Ref<T> instance;

private:
    // A destroyed object counts as absent, also between its destroy request and its removal.
    static T* Live() {
        T* t = instance.get();
        return t && !t->IsDestroyRequested() ? t : nullptr;
    }
    static T* SearchTree(engine::GameObject* go) {
        // Templates are not scene objects.
        if (go->IsDestroyRequested() || go->GetComponent<Kestor::GameCore::Prefab>()) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        for (engine::Transform* child : go->transform()->children())
            if (T* t = SearchTree(child->gameObject())) return t;
        return nullptr;
    }
};
