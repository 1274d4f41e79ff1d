#pragma once
// An ordered list of live members with constant-time removal: every member remembers its slot,
// a removal leaves a hole, and the holes are squeezed out (keeping the order) once they make up
// half of the list. Thousands of bullets join and leave the same lists every second.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace Kestor::GameCore {

template <class T>
class LiveList {
public:
    // Where a member keeps its slot in this list (-1 when it is not in it).
    using SlotOf = int& (*)(T*, int tag);
    LiveList(SlotOf slotOf, int tag) : slotOf_(slotOf), tag_(tag) {}

    // Room for n slots, so that a list's usual size is reached without growing mid-fight.
    void Reserve(size_t n) { slots_.reserve(n); }

    bool Contains(T* item) const { return slotOf_(item, tag_) >= 0; }

    void Add(T* item) {
        int& slot = slotOf_(item, tag_);
        if (slot >= 0) return;
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back(item);
    }

    void Remove(T* item) {
        int& slot = slotOf_(item, tag_);
        if (slot < 0) return;
        slots_[static_cast<size_t>(slot)].reset();
        slot = -1;
        ++holes_;
        if (holes_ > 16 && holes_ * 2 > slots_.size()) Compact();
    }

    size_t size() const { return slots_.size() - holes_; }
    bool empty() const { return size() == 0; }

    // Members in order, absent ones (destroyed without leaving) skipped.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& r : slots_)
            if (T* t = r.get()) f(t);
    }
    std::vector<engine::Ref<T>> Snapshot() const {
        std::vector<engine::Ref<T>> out;
        out.reserve(size());
        ForEach([&](T* t) { out.emplace_back(t); });
        return out;
    }
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(size());
        ForEach([&](T* t) { out.push_back(t); });
        return out;
    }

    // Forgets every member (their slots are reset when they are still alive).
    void Clear() {
        ForEach([&](T* t) { slotOf_(t, tag_) = -1; });
        slots_.clear();
        holes_ = 0;
    }

private:
    void Compact() {
        size_t out = 0;
        for (size_t i = 0; i < slots_.size(); ++i) {
            T* t = slots_[i].get();
            if (!t) continue;
            slotOf_(t, tag_) = static_cast<int>(out);
            slots_[out++] = slots_[i];
        }
        slots_.resize(out);
        holes_ = 0;
    }

    SlotOf slotOf_;
    int tag_;
    std::vector<engine::Ref<T>> slots_;
    size_t holes_ = 0;
};

}  // namespace Kestor::GameCore
