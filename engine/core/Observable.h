#pragma once
// A value that tells its listeners when it changes (a unit's hit points, its move speed), and a
// collection shared between several owners.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Pinnable.h"
#include "engine/core/Subscription.h"

namespace engine {

template <class T>
class ObservableValue {
public:
    using Listener = std::function<void(const T&)>;

    ObservableValue() = default;
    explicit ObservableValue(T value) : value_(std::move(value)) {}

    // A copy is a fresh holder of the same value: listeners belong to the original's owner.
    ObservableValue(const ObservableValue& other) : value_(other.value_) {}
    ObservableValue& operator=(const ObservableValue& other) {
        if (this != &other) {
            value_ = other.value_;
            RemoveAllListeners();
        }
        return *this;
    }
    // Subscriptions that outlive the value find nothing to remove.
    ~ObservableValue() { RemoveAllListeners(); }

    const T& Value() const { return value_; }

    // Listeners run after the value is stored, in the order they were added; with notifyAlways
    // they run even when the value is unchanged.
    void SetValue(T value, bool notifyAlways = false) {
        const bool changed = !(value_ == value);
        value_ = std::move(value);
        if (changed || notifyAlways) Notify();
    }

    // The listener stays while the returned subscription lives.
    Subscription AddListener(Listener fn) {
        auto slot = detail::MakeListenerSlot(this, &ObservableValue::RemoveById);
        Writable().push_back(std::make_shared<Entry>(Entry{slot, std::move(fn)}));
        return Subscription(std::move(slot));
    }

    // Their subscriptions are left holding nothing.
    void RemoveAllListeners() {
        if (!listeners_) return;
        for (auto& e : *listeners_) e->slot->source = nullptr;
        // An announcement holding the list keeps it; the next listener starts a new one.
        if (listeners_.pinned())
            listeners_.Reset();
        else
            listeners_->clear();
    }

    size_t listenerCount() const {
        if (!listeners_) return 0;
        return static_cast<size_t>(std::count_if(listeners_->begin(), listeners_->end(),
                                                 [](const auto& e) { return e->slot->alive(); }));
    }

private:
    struct Entry {
        std::shared_ptr<detail::ListenerSlot> slot;
        Listener fn;
    };

    static void RemoveById(void* source, uint64_t id) {
        auto* self = static_cast<ObservableValue*>(source);
        if (!self->listeners_) return;
        auto match = [id](const auto& e) { return e->slot->id == id; };
        auto found = std::find_if(self->listeners_->begin(), self->listeners_->end(), match);
        if (found == self->listeners_->end()) return;
        (*found)->slot->source = nullptr;  // an announcement in progress skips it too
        // A listener leaving while the list is announced (a unit that stops listening as it dies)
        // is dropped after the announcement, without copying the list for it.
        if (self->listeners_.pinned()) {
            self->hasRemoved_ = true;
            return;
        }
        self->listeners_->erase(found);
    }

    void Notify() {
        // Snapshot: listeners added meanwhile wait for the next change; removed ones are skipped.
        // The snapshot is the list itself, pinned: a change meanwhile copies it first.
        if (!listeners_) return;
        if (hasRemoved_ && !listeners_.pinned()) Purge();
        const Pin<List> snapshot(listeners_);
        const T current = value_;
        for (const auto& e : *snapshot) {
            if (!e->slot->alive()) continue;
            detail::RunGuarded("ObservableValue listener", [&] { e->fn(current); });
        }
    }

    using List = std::vector<std::shared_ptr<Entry>>;
    // The list to change: copied first while an announcement holds it.
    List& Writable() {
        if (!listeners_)
            listeners_ = Pinnable<List>::Make();
        else if (listeners_.pinned())
            listeners_ = Pinnable<List>::Make(*listeners_);
        if (hasRemoved_) Purge();
        return *listeners_;
    }
    // Drops the listeners removed during an announcement; only on a list no announcement holds.
    void Purge() {
        std::erase_if(*listeners_, [](const auto& e) { return !e->slot->alive(); });
        hasRemoved_ = false;
    }

    T value_{};
    Pinnable<List> listeners_;
    bool hasRemoved_ = false;
};

using ObservableInt = ObservableValue<int>;
using ObservableFloat = ObservableValue<float>;

// A collection several objects hold by shared_ptr and edit; iteration goes over a snapshot so the
// loop body may add or remove freely.
template <class T>
class SharedList {
public:
    void Add(T item) { items_.push_back(std::move(item)); }

    // Removes the first equal element; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }

    bool Contains(const T& item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    size_t Count() const { return items_.size(); }
    void Clear() { items_.clear(); }

    std::vector<T> Snapshot() const { return items_; }

    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const T& item : Snapshot()) fn(item);
    }

private:
    std::vector<T> items_;
};

}  // namespace engine
