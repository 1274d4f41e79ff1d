#pragma once
// Every object the content manager emits is a live object, registered from its emission until
// its kill. The registry lists live objects by type, template and condition.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/LiveList.h"

namespace Kestor::GameCore {

class Content;

class ILiveContent : public engine::Component {
public:
    // The registry in order of registration. Handles, so a member destroyed from outside reads
    // as absent instead of dangling.
    static LiveList<ILiveContent>& all();

    // The template this object was emitted from.
    engine::GameObject* original() const { return _original.get(); }

    virtual void Kill();
    virtual void Initialize() {}
    virtual void OnKill() {}

    // Initialises the new instance, then registers it. Called by the content manager's emissions.
    static void Add(ILiveContent* clone);

    template <class T>
    using Condition = std::function<bool(T*)>;

    // (a) no original asked, or content comes from it; (b) content is a T; (c) the condition holds.
    template <class T>
    static bool Search(ILiveContent* content, const engine::GameObject* original,
                       const Condition<T>& condition) {
        if (original && content->original() != original) return false;
        T* t = dynamic_cast<T*>(content);
        return t && (!condition || condition(t));
    }

    template <class T>
    static std::vector<T*> GetAll(Condition<T> condition = {}, const engine::GameObject* original = nullptr) {
        std::vector<T*> out;
        ForEachMatch<T>(condition, original, [&](T* t) {
            out.push_back(t);
            return false;
        });
        return out;
    }
    template <class T>
    static int Count(Condition<T> condition = {}, const engine::GameObject* original = nullptr) {
        int n = 0;
        ForEachMatch<T>(condition, original, [&](T*) {
            ++n;
            return false;
        });
        return n;
    }
    template <class T>
    static bool Contains(Condition<T> condition = {}, const engine::GameObject* original = nullptr) {
        bool found = false;
        ForEachMatch<T>(condition, original, [&](T*) { return found = true; });
        return found;
    }

    // Whether `content` is this object or an instance of the same template.
    bool EqualContent(const ILiveContent* content) const;

    // Kills every live object (scene teardown) and empties the registry.
    static void KillEverything();

    bool IsRegistered() const { return registrySlot_ >= 0; }

    // The number of the current emission, so a holder of one life can tell a later one from it.
    uint32_t life() const { return life_; }
    // Emitted as life number `life` and not killed since.
    bool InLife(uint32_t life) const { return life_ == life && !killed_; }

protected:
    // Marks the start of a kill; false when the object is already killed this life, so a second
    // kill does nothing.
    bool BeginKill();
    // Leaves the registry (no-op when not registered).
    void LeaveRegistry();
    bool killed() const { return killed_; }
    void OnDestroy() override;

private:
    friend class Content;
    void SetOriginal(engine::GameObject* original) { _original = original; }

    template <class T, class F>
    static void ForEachMatch(const Condition<T>& condition, const engine::GameObject* original, F&& f) {
        // A copy of the list: conditions and callers may kill or emit while we walk it.
        const auto snapshot = all().Snapshot();
        for (const auto& ref : snapshot) {
            ILiveContent* c = ref.get();
            if (!c || c->IsDestroyRequested()) continue;
            if (Search<T>(c, original, condition) && f(dynamic_cast<T*>(c))) return;
        }
    }

    struct Registry;
    static int& RegistrySlot(ILiveContent* c, int) { return c->registrySlot_; }

    engine::Ref<engine::GameObject> _original;
    int registrySlot_ = -1;
    uint32_t life_ = 0;
    bool killed_ = false;
};

}  // namespace Kestor::GameCore
