/*
 * Builds objects, switches them on and off and tears them down. Activity is cached per object, so
 * a change takes two passes: the flags of the subtree are refreshed first, then the callbacks run
 * over it. Deferred destruction marks and queues, while the immediate kind runs the callbacks,
 * unlinks the object and deletes it. Each object owns its components, and its destructor deletes
 * the child objects found through the transform.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/ComponentLifecycle.h"

namespace engine {
namespace {
// Handed out when a component is attached, not when it is constructed; the transform, put in the
// list by the constructor, takes none.
uint64_t nextCreationIndex = 1;

// A component reads as the object it is on.
[[maybe_unused]] std::string NameOf(const Object* obj) {
    const auto* c = dynamic_cast<const Component*>(obj);
    return "'" + (c && c->gameObject() ? c->gameObject()->name() : obj->name()) + "'";
}

// Both flags are set before their callback runs, so a callback that leads back here cannot run it
// a second time.
void Activate(Component* c) {
    if (!ComponentLifecycle::awoken(c)) {
        ComponentLifecycle::awoken(c) = true;
        Engine::SafeCall(c, "Awake", [c] { c->Awake(); });
    }
    // Tested after Awake, which may itself have disabled the component, deactivated the object or
    // asked for destruction.
    if (c->enabled() && !ComponentLifecycle::enabledCalled(c) && !c->IsDestroyRequested() &&
        c->gameObject()->activeInHierarchy()) {
        ComponentLifecycle::enabledCalled(c) = true;
        Engine::SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
    }
    if (c->enabled() && c->gameObject()->activeInHierarchy()) Engine::QueueStart(c);
}
}  // namespace

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) {
    SetName(std::move(name));
    transform_ = transform.get();
    transform->gameObject_ = this;
    // Marked as already awoken and started, so the transform is never due for either callback.
    transform->awoken_ = transform->started_ = true;
    // First in the list, so the destructor's pop_back releases the transform last, after the other
    // components.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children go with their parent; components are released in reverse order of addition.
    auto children = transform_->children_;
    for (Transform* c : children) delete c->gameObject();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(Transform* parent) {
    if (parent) {
        transform_->parent_ = parent;
        parent->children_.push_back(transform_);
        // Under an inactive parent this gives true && false = false, and components added later
        // wait with Awake until the object becomes active.
        activeInHierarchy_ = activeSelf_ && parent->gameObject()->activeInHierarchy_;
    } else {
        scene_ = SceneManager::GetActiveScene();
        scene_->roots_.push_back(this);
    }
}

// Only the root's scene_ counts, so a child needs no update when its root changes.
Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

// Reads the parent's cached flag, so parents must be refreshed before their children.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Descendants depend on this object only through the cached flag, so an unchanged flag ends
    // the walk. A child with activeSelf_ false stays false when its parent turns on, and its
    // subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) ComponentLifecycle::Sync(c.get());
    for (Transform* child : transform_->children_) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy_;
    // Under an inactive parent only activeSelf_ changes: was and now are both false, and no
    // callback runs.
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Copies, as callbacks may add components or children: ranges of one shared stack that nested
    // propagations extend and give back, read by index since they may move it.
    static std::vector<Component*> compStack;
    static std::vector<Transform*> childStack;
    // With 3 entries in use by an outer call, this one starts at index 3 and shrinks the stack
    // back to 3 when done.
    const size_t compBase = compStack.size();
    for (auto& c : components_) compStack.push_back(c.get());
    const size_t compEnd = compStack.size();
    // The end is fixed beforehand: a component added by a callback is not visited here, as
    // AddComponentInstance activates it itself.
    for (size_t i = compBase; i < compEnd; ++i) {
        Component* c = compStack[i];
        if (c == transform_) continue;
        if (nowActive) {
            Activate(c);
        } else {
            // Coroutines stop even on a component whose OnEnable never ran, and before OnDisable
            // is called.
            Engine::StopCoroutines(c);
            if (ComponentLifecycle::enabledCalled(c)) {
                ComponentLifecycle::enabledCalled(c) = false;
                Engine::SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    // Given back before the children are visited, so a deep tree does not pile up component
    // entries.
    compStack.resize(compBase);
    const size_t childBase = childStack.size();
    childStack.insert(childStack.end(), transform_->children_.begin(), transform_->children_.end());
    const size_t childEnd = childStack.size();
    for (size_t i = childBase; i < childEnd; ++i) {
        GameObject* child = childStack[i]->gameObject();
        // A child switched off by itself did not change with its parent. The state is read afresh,
        // since an earlier callback may have switched the child meanwhile.
        if (child->activeSelf_ && child->activeInHierarchy() == nowActive)
            child->PropagateActivation(nowActive);
    }
    childStack.resize(childBase);
}

void GameObject::AddComponentInstance(std::unique_ptr<Component> c, const std::type_info& type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->executionOrder_ = ExecutionOrder::Get(std::type_index(type));
    raw->creationIndex_ = nextCreationIndex++;
    // In the list and with its fields filled before Activate, so Awake can already find the
    // component through its object.
    components_.push_back(std::move(c));
    Engine::RegisterComponent(raw);
    if (activeInHierarchy()) Activate(raw);
}

void GameObject::Destroy(Object* obj) {
    if (!ENGINE_CHECK(obj, "Object", "Destroy of a null object")) return;
    // The lookup compares addresses without reading obj, so it has to come before the flag test
    // below.
    if (!ENGINE_CHECK(HandleTable::IsLive(obj), "Object",
                      "Destroy through a stale pointer: the object is already gone"))
        return;
    if (!ENGINE_CHECK(!obj->destroyRequested_, detail::TypeNameOf(obj), NameOf(obj) + " destroyed twice"))
        return;
    RequestDestroy(obj);
}

void GameObject::RequestDestroy(Object* obj) {
    // Silent, unlike Destroy: a child may have been requested on its own before its parent.
    if (obj->destroyRequested_) return;
    obj->destroyRequested_ = true;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Children count as destroyed with their parent.
        for (Transform* t : go->transform_->children_) RequestDestroy(t->gameObject());
        for (auto& c : go->components_) {
            // Components are marked but not queued, as they are released with their object; each
            // child object queues itself, ahead of its parent.
            c->destroyRequested_ = true;
            ComponentLifecycle::Sync(c.get());
        }
    } else if (auto* comp = dynamic_cast<Component*>(obj)) {
        ComponentLifecycle::Sync(comp);
    }
    Engine::QueueDestroy(obj);
}

void GameObject::DestroyImmediate(Object* obj) {
    if (!ENGINE_CHECK(obj, "Object", "DestroyImmediate of a null object")) return;
    if (!ENGINE_CHECK(HandleTable::IsLive(obj), "Object",
                      "DestroyImmediate through a stale pointer: the object is already gone"))
        return;
    if (auto* comp = dynamic_cast<Component*>(obj)) {
        GameObject* go = comp->gameObject();
        // An object cannot exist without its transform, so destroying the transform destroys the
        // whole object.
        if (comp == go->transform_) {
            DestroyImmediate(go);
            return;
        }
        Engine::StopCoroutines(comp);
        comp->EndSubscriptions();
        // OnDisable runs only to match an earlier OnEnable, and OnDestroy only after Awake.
        if (comp->enabledCalled_) {
            comp->enabledCalled_ = false;
            Engine::SafeCall(comp, "OnDisable", [comp] { comp->OnDisable(); });
        }
        if (comp->awoken_) Engine::SafeCall(comp, "OnDestroy", [comp] { comp->OnDestroy(); });
        auto& v = go->components_;
        // Searched after the callbacks, which may have changed the list; erasing the entry deletes
        // comp.
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == comp; });
        if (it != v.end()) v.erase(it);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        delete obj;
        return;
    }
    // Disable the whole subtree first, then destroy it bottom-up.
    if (go->activeInHierarchy()) {
        go->activeSelf_ = false;
        go->RefreshActiveInHierarchy();
        go->PropagateActivation(false);
    }
    // Notifies parents before children and deletes nothing itself, so OnDestroy can still reach
    // objects further down.
    std::function<void(GameObject*)> notify = [&](GameObject* g) {
        for (auto& c : g->components_) {
            Component* raw = c.get();
            Engine::StopCoroutines(raw);
            raw->EndSubscriptions();
            if (raw != g->transform_ && raw->awoken_)
                Engine::SafeCall(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        }
        auto kids = g->transform_->children_;
        for (Transform* t : kids) notify(t->gameObject());
    };
    notify(go);
    // Unlinked before deletion, so neither the parent nor the scene keeps a dangling pointer.
    if (Transform* p = go->transform_->parent_) {
        p->RemoveChild(go->transform_);
    } else if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    delete go;
}

}  // namespace engine
