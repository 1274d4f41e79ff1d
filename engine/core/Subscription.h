#pragma once
// Subscription: the hold on one run-time listener. Destroying it (or Reset) removes the listener
// from the list it was added to; a list that died first, or that removed the listener itself
// (RemoveAllListeners), leaves it a harmless empty hold. Move-only, so one hold means one listener.
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
uint64_t NextListenerId();

// Shared by a listener's entry in its list and the subscription that holds it. The list clears
// source when the listener leaves it or the list dies; the subscription only acts while it is set.
struct ListenerSlot {
    uint64_t id = 0;
    void* source = nullptr;
    void (*remove)(void* source, uint64_t id) = nullptr;
    bool alive() const { return source != nullptr; }
};

// A fresh slot for a listener of source, which remove takes out of it by id.
inline std::shared_ptr<ListenerSlot> MakeListenerSlot(void* source, void (*remove)(void*, uint64_t)) {
    auto slot = std::make_shared<ListenerSlot>();
    slot->id = NextListenerId();
    slot->source = source;
    slot->remove = remove;
    return slot;
}
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::ListenerSlot> slot) : slot_(std::move(slot)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : slot_(std::move(other.slot_)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the listener now; afterwards the subscription holds nothing.
    void Reset() {
        auto slot = std::move(slot_);
        if (slot && slot->alive()) slot->remove(slot->source, slot->id);
    }

    // The listener is still in its list.
    bool active() const { return slot_ && slot_->alive(); }
    explicit operator bool() const { return active(); }

private:
    std::shared_ptr<detail::ListenerSlot> slot_;
};

}  // namespace engine
