#pragma once
// A named object in a scene: a transform, components, a tag, a layer and an active flag.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/BlockHeap.h"
#include "engine/core/detail/TypeCast.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // The components' list lives with them in the block heap.
    using ComponentList =
        std::vector<std::unique_ptr<Component>, detail::BlockAllocator<std::unique_ptr<Component>>>;

    // Creates an active object in the active scene (or under parent). TTransform lets
    // interface objects start with a rect transform.
    template <class TTransform = Transform>
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr) {
        auto* go = new GameObject(std::move(name), std::make_unique<TTransform>());
        go->Attach(parent);
        return go;
    }

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        if (!ENGINE_CHECK(HandleTable::IsLive(this), "GameObject",
                          "AddComponent<" + detail::TypeName<T>() + "> on a destroyed object"))
            return nullptr;
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponentInstance(std::move(c), typeid(T));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::CachedCast<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::CachedCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendComponentsInChildren(out, includeInactive);
        return out;
    }
    // The same, added to the end of a list the caller keeps (so its capacity is reused).
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        VisitHierarchy(includeInactive, [&](const GameObject* go) {
            for (auto& c : go->components_)
                if (auto* t = detail::CachedCast<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
            return false;
        });
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const ComponentList& components() const { return components_; }

    // Removal at the end of the frame (children included), or at once. A null, stale or already
    // destroyed object is refused with a misuse line.
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    void Attach(Transform* parent);
    void AddComponentInstance(std::unique_ptr<Component> c, const std::type_info& type);
    // Visits this object and its descendants depth first; stops when visit returns true.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return false;
        if (visit(this)) return true;
        for (Transform* child : transform_->children())
            if (child->gameObject()->VisitHierarchy(includeInactive, visit)) return true;
        return false;
    }
    // Runs activation callbacks after the active state of this subtree changed.
    void PropagateActivation(bool nowActive);
    // Recomputes the cached activeInHierarchy of this object and, where it changed, below it.
    void RefreshActiveInHierarchy();
    // Marks obj, and for an object its children and components, as destroyed; queues obj.
    static void RequestDestroy(Object* obj);

    ComponentList components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ here and on every ancestor
    Scene* scene_ = nullptr;         // scene of a root object; children follow their root
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace engine
