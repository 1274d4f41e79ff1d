#pragma once
// The content manager: the templates configured with the scene, indexed by name, and the
// emissions that make live instances of them. Every operation is static and works on the main
// manager (the last one constructed).
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/ComponentAssistant.h"
#include "framework/ContentType.h"
#include "framework/ILiveContent.h"

namespace Kestor::GameCore {

// Wrong name, wrong reference, wrong type, duplicate template names.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kWrongNameError =
    "This is a wrong name. Content manager dosn't contain anything like this.";
inline constexpr const char* kWrongReferenceError =
    "This is a wrong reference. Use only original references from Content manager or instances which was "
    "created by "
    "original reference.";
inline constexpr const char* kWrongTypeError = "The ref type must be assignable from ILiveContent";

// Editor grouping of templates; nothing reads it at run time.
struct TreeFolder {
    std::string path;
    std::string name;
};

class Content : public ComponentAssistant<Content> {
public:
    struct Item {
        explicit Item(engine::GameObject* templateObject) : item(templateObject) {}
        engine::Ref<engine::GameObject> item;
        std::string path;
    };

    Content() = default;
    // Configured templates, present before the manager's creation hook runs.
    explicit Content(std::vector<Item> items) : cItems(std::move(items)) {}

    std::string key;
    std::vector<TreeFolder> categories;
    std::vector<std::string> SDSymbols;
    std::vector<Item> cItems;  // configured order: the order of every search by type or condition

    // Numbers are formatted and parsed the same way on every device.
    static void StartRuntime();

    bool IsInitialized() const { return initialized; }
    // Indexes the templates by name; duplicate names fail and leave the index as it was.
    virtual void Initialize();
    // One instance of a template (the base defers to the main manager, or copies plainly).
    virtual engine::GameObject* Spawn(engine::GameObject* refContent);

    void Awake() override { Initialize(); }
    bool WantsUpdates() const override { return false; }

    // --- Instances without registration -------------------------------------------------------
    static engine::GameObject* GetItem(const std::string& key);
    static engine::GameObject* GetItem(const std::string& key, const glm::vec3& position);
    static engine::GameObject* GetItem(const std::string& key, const glm::vec3& position,
                                       const glm::quat& rotation);
    template <class T>
    static T* GetItem(const std::string& key) {
        engine::GameObject* go = GetItem(key);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetItem(const std::string& key, const glm::vec3& position) {
        engine::GameObject* go = GetItem(key, position);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetItem() {
        Content* m = LiveMain();
        if (!m) return nullptr;
        for (const Item& e : m->cItems)
            if (engine::GameObject* t = e.item.get(); t && t->GetComponent<T>()) return GetItem<T>(t->name());
        return nullptr;
    }

    // --- Templates -------------------------------------------------------------------------------
    static engine::GameObject* GetPrefab(const std::string& key);
    template <class T>
    static T* GetPrefab(const std::string& key) {
        engine::GameObject* go = GetPrefab(key);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // A new list on every call, in configured order.
    template <class T>
    static std::vector<T*> GetPrefabList(const std::function<bool(T*)>& condition) {
        std::vector<T*> out;
        ForEachPrefab<T>(condition, [&](T* t) {
            out.push_back(t);
            return false;
        });
        return out;
    }
    template <class T>
    static T* GetPrefab(const std::function<bool(T*)>& condition) {
        T* found = nullptr;
        ForEachPrefab<T>(condition, [&](T* t) {
            found = t;
            return true;
        });
        return found;
    }

    // --- Emissions: named after the template, original set, registered as live -------------
    // From a template, from an instance (its template), or absent (the first template with an L).
    template <class L>
    requires std::is_base_of_v<ILiveContent, L>
    static L* Emit(L* reference) {
        Content* m = LiveMain();
        if (!m) return nullptr;
        m->EnsureInitialized();
        engine::GameObject* templ = nullptr;
        if (!reference) {
            L* first = GetPrefab<L>(std::function<bool(L*)>([](L*) { return true; }));
            if (!first)
                throw ContentError(std::string("Content manager has no template with a ") + typeid(L).name());
            templ = first->gameObject();
        } else if (engine::GameObject* orig = static_cast<ILiveContent*>(reference)->original()) {
            templ = orig;
        } else {
            templ = reference->gameObject();
            if (!m->IsTemplate(templ)) throw ContentError(kWrongReferenceError);
        }
        return m->Instantiate<L>(templ, templ->name());
    }
    template <class L>
    requires std::is_base_of_v<ILiveContent, L>
    static L* Emit(const std::string& name) {
        Content* m = LiveMain();
        if (!m) return nullptr;
        m->EnsureInitialized();
        engine::GameObject* templ = m->Find(name);
        if (!templ) throw ContentError(kWrongNameError);
        return m->Instantiate<L>(templ, name);
    }
    static ILiveContent* Emit(const std::string& name);
    // The first indexed template (by name, or any when absent) that carries refType.
    static ILiveContent* Emit(const ContentType& refType,
                              const std::optional<std::string>& name = std::nullopt);

protected:
    // The main manager, unless it has been destroyed.
    static Content* LiveMain();
    void EnsureInitialized() {
        if (!initialized) Initialize();
    }
    bool IsTemplate(const engine::GameObject* go) const;
    engine::GameObject* Find(const std::string& name) const;
    // Identity that a later object at the same address cannot take over.
    static uint64_t HandleKey(const engine::GameObject* go) {
        return (static_cast<uint64_t>(go->handleIndex()) << 32) | go->handleGeneration();
    }

private:
    template <class T, class F>
    static void ForEachPrefab(const std::function<bool(T*)>& condition, F&& f) {
        Content* m = LiveMain();
        if (!m) return;
        m->EnsureInitialized();
        for (const Item& e : m->cItems) {
            engine::GameObject* t = e.item.get();
            if (!t) continue;
            T* c = t->GetComponent<T>();
            if (!c || (condition && !condition(c))) continue;
            if (f(c)) return;
        }
    }

    template <class L>
    L* Instantiate(engine::GameObject* templ, const std::string& name) {
        if (!templ->GetComponent<L>())
            throw ContentError("The template '" + templ->name() + "' has no " + typeid(L).name());
        engine::GameObject* go = Spawn(templ);
        L* instance = go ? go->GetComponent<L>() : nullptr;
        if (!instance) throw ContentError("The template '" + templ->name() + "' could not be copied");
        Register(instance, templ, name);
        return instance;
    }
    static void Register(ILiveContent* instance, engine::GameObject* templ, const std::string& name);

    // Name -> template, in insertion order, so "the first entry" is well defined.
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> content;
    std::unordered_map<std::string, size_t> contentIndex;
    std::unordered_set<uint64_t> templateKeys;
    bool initialized = false;
};

}  // namespace Kestor::GameCore
