#pragma once
// Event<Args...>: listeners configured with the object (kept by RemoveAllListeners, living as long as
// the event) and listeners added at run time, each held by the Subscription AddListener returns. A
// member listener is identified by its owner and member function: adding it again replaces the
// earlier one, so a component that initialises twice listens once. Raising works on a snapshot; a
// listener removed during the raise or whose owner was destroyed is not called. The snapshot is
// the list itself, pinned: an addition while a raise holds it copies the list first, while a
// removal only lets go of the entry's slot and leaves the entry for the next change or raise to
// sweep out, so raising copies nothing in the usual case.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Pinnable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {

namespace detail {

// Identity of an owner + member function pair.
struct ListenerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};
    bool valid = false;
    friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

template <class M>
ListenerKey MakeKey(const void* owner, M member) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
    ListenerKey k;
    k.owner = owner;
    std::memcpy(k.member.data(), &member, sizeof(M));
    k.valid = true;
    return k;
}
}  // namespace detail

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");

public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Subscriptions that outlive the event find nothing to remove.
    ~Event() {
        if (entries_)
            for (const Entry& e : *entries_) e.slot->source = nullptr;
    }

    // Run-time listener without an owner.
    Subscription AddListener(Function fn) {
        return Subscription(Add(std::move(fn), {}, Ref<Object>(), false, false));
    }
    // Run-time listener tied to an owner object: never called once the owner is destroyed.
    Subscription AddListener(Object* owner, Function fn) {
        if (!ENGINE_CHECK(owner != nullptr && HandleTable::IsLive(owner), "Event",
                          owner ? "AddListener on a destroyed owner" : "AddListener with a null owner"))
            return Subscription();
        return Subscription(Add(std::move(fn), {}, Ref<Object>(owner), true, false));
    }
    // Run-time listener identified by owner + member function; it replaces an earlier run-time
    // listener of the same pair. An owner that is not an engine object is only ever called
    // while the subscription lives.
    template <class C>
    Subscription AddListener(C* owner, void (C::*member)(Args...)) {
        auto key = detail::MakeKey(owner, member);
        Erase([&](const Entry& e) { return !e.persistent && e.key == key; });
        return Subscription(AddMember(owner, member, key, false));
    }
    // Configured listeners survive RemoveAllListeners and live as long as the event, so a member
    // listener must belong to an engine object: it is skipped once that object is destroyed.
    void AddPersistentListener(Function fn) { Add(std::move(fn), {}, Ref<Object>(), false, true); }
    template <class C>
    requires std::is_base_of_v<Object, C>
    void AddPersistentListener(C* owner, void (C::*member)(Args...)) {
        AddMember(owner, member, detail::MakeKey(owner, member), true);
    }

    // Removes the run-time listeners only; their subscriptions are left holding nothing.
    void RemoveAllListeners() {
        Erase([](const Entry& e) { return !e.persistent; });
    }
    void RemoveAllIncludingPersistent() {
        Erase([](const Entry&) { return true; });
    }

    size_t listenerCount() const {
        size_t n = 0;
        if (entries_)
            for (auto& e : *entries_) n += e.slot->alive() ? 1 : 0;
        return n;
    }
    size_t persistentListenerCount() const {
        size_t n = 0;
        if (entries_)
            for (auto& e : *entries_) n += e.persistent && e.slot->alive() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) const {
        if (stale_ && !entries_.pinned()) Sweep(*entries_);
        // Held for the raise: the event may even be destroyed by a listener.
        const Pin<std::vector<Entry>> snapshot(entries_);
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (!e.slot->alive()) continue;
            if (e.hasOwner && !e.owner) continue;
            detail::RunGuarded(
                [&e] {
                    return e.owner ? "event listener of " + e.owner->name() : std::string("event listener");
                },
                [&] { e.fn(args...); });
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    using Slot = std::shared_ptr<detail::ListenerSlot>;
    struct Entry {
        detail::ListenerKey key;
        Ref<Object> owner;
        bool hasOwner;
        bool persistent;
        Function fn;
        Slot slot;
    };

    template <class C>
    Slot AddMember(C* owner, void (C::*member)(Args...), detail::ListenerKey key, bool persistent) {
        Function fn = [owner, member](Args... a) { (owner->*member)(a...); };
        if constexpr (std::is_base_of_v<Object, C>) {
            return Add(std::move(fn), key, Ref<Object>(owner), true, persistent);
        } else {
            return Add(std::move(fn), key, Ref<Object>(), false, persistent);
        }
    }

    Slot Add(Function fn, detail::ListenerKey key, Ref<Object> owner, bool hasOwner, bool persistent) {
        Slot slot = detail::MakeListenerSlot(this, &Event::RemoveById);
        Writable().push_back(Entry{key, std::move(owner), hasOwner, persistent, std::move(fn), slot});
        return slot;
    }

    // The list to change: copied first while a raise holds it.
    std::vector<Entry>& Writable() {
        if (!entries_) {
            entries_ = Pinnable<std::vector<Entry>>::Make();
        } else if (entries_.pinned()) {
            auto copy = Pinnable<std::vector<Entry>>::Make();
            copy->reserve(entries_->size());
            for (const Entry& e : *entries_)
                if (e.slot->alive()) copy->push_back(e);
            entries_ = std::move(copy);
            stale_ = false;
        } else if (stale_) {
            Sweep(*entries_);
        }
        return *entries_;
    }

    // Drops the entries let go of during a raise. Never while pinned: the raise may be running one.
    void Sweep(std::vector<Entry>& entries) const {
        std::erase_if(entries, [](const Entry& e) { return !e.slot->alive(); });
        stale_ = false;
    }

    static void RemoveById(void* source, uint64_t id) {
        static_cast<Event*>(source)->Erase([id](const Entry& e) { return e.slot->id == id; });
    }

    template <class P>
    void Erase(P pred) {
        if (!entries_) return;
        bool any = false;
        for (const Entry& e : *entries_) {
            if (e.slot->alive() && pred(e)) {
                e.slot->source = nullptr;
                any = true;
            }
        }
        if (!any) return;
        // A raise holding the list skips entries whose slot is let go; they leave it afterwards.
        stale_ = true;
        if (!entries_.pinned()) Sweep(*entries_);
    }

    Pinnable<std::vector<Entry>> entries_;
    mutable bool stale_ = false;  // entries let go of during a raise are still in the list
};

}  // namespace engine
