#pragma once
// Event<Args...>: listeners configured with the object (kept by RemoveAllListeners) and listeners
// added at run time. A listener is identified by its owner and member function, or by a token, so
// detach-then-attach listens once. Raising works on a snapshot; a listener removed during the
// raise or whose owner was destroyed is not called.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

struct ListenerToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const ListenerToken&, const ListenerToken&) = default;
};

namespace detail {
uint64_t NextListenerId();
void ReportListenerException(const std::string& ownerName, const char* what);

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

    // Run-time listener without an owner; removed through its token.
    ListenerToken AddListener(Function fn) { return Add(std::move(fn), {}, Ref<Object>(), false, false); }
    // Run-time listener tied to an owner object: never called once the owner is destroyed.
    ListenerToken AddListener(Object* owner, Function fn) {
        return Add(std::move(fn), {}, Ref<Object>(owner), owner != nullptr, false);
    }
    // Run-time listener identified by owner + member function.
    template <class C>
    ListenerToken AddListener(C* owner, void (C::*member)(Args...)) {
        return AddMember(owner, member, false);
    }
    // Configured listeners survive RemoveAllListeners.
    ListenerToken AddPersistentListener(Function fn) { return Add(std::move(fn), {}, Ref<Object>(), false, true); }
    template <class C>
    ListenerToken AddPersistentListener(C* owner, void (C::*member)(Args...)) {
        return AddMember(owner, member, true);
    }

    void RemoveListener(ListenerToken token) {
        Erase([&](const Entry& e) { return e.id == token.id; });
    }
    template <class C>
    void RemoveListener(C* owner, void (C::*member)(Args...)) {
        auto key = detail::MakeKey(owner, member);
        Erase([&](const Entry& e) { return !e.persistent && e.key == key; });
    }
    // Removes the run-time listeners only.
    void RemoveAllListeners() {
        Erase([](const Entry& e) { return !e.persistent; });
    }
    void RemoveAllIncludingPersistent() {
        Erase([](const Entry&) { return true; });
    }

    size_t listenerCount() const { return entries_.size(); }
    size_t persistentListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.persistent ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!*e.alive) continue;
            if (e.hasOwner && !e.owner) continue;
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                detail::ReportListenerException(e.hasOwner ? e.owner->name() : std::string(), ex.what());
            } catch (...) {
                detail::ReportListenerException(e.hasOwner ? e.owner->name() : std::string(), "unknown exception");
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        uint64_t id;
        detail::ListenerKey key;
        Ref<Object> owner;
        bool hasOwner;
        bool persistent;
        Function fn;
        std::shared_ptr<bool> alive;
    };

    template <class C>
    ListenerToken AddMember(C* owner, void (C::*member)(Args...), bool persistent) {
        auto key = detail::MakeKey(owner, member);
        Function fn = [owner, member](Args... a) { (owner->*member)(a...); };
        if constexpr (std::is_base_of_v<Object, C>) {
            return Add(std::move(fn), key, Ref<Object>(owner), true, persistent);
        } else {
            return Add(std::move(fn), key, Ref<Object>(), false, persistent);
        }
    }

    ListenerToken Add(Function fn, detail::ListenerKey key, Ref<Object> owner, bool hasOwner, bool persistent) {
        Entry e{detail::NextListenerId(), key, owner, hasOwner, persistent, std::move(fn), std::make_shared<bool>(true)};
        entries_.push_back(std::move(e));
        return ListenerToken{entries_.back().id};
    }

    template <class P>
    void Erase(P pred) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(*it)) {
                *it->alive = false;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
