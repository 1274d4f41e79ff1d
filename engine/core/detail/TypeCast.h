#pragma once
// Internal: dynamic_cast answered once per dynamic type. Where a T lies within an object (or that
// it has none) depends only on the object's exact type, whose layout is fixed, so the first cast
// of each type is kept in a small fixed table: components are looked up by type every frame, and
// a cast that misses walks the whole class hierarchy. The table never allocates; once it is full,
// a type not in it is simply cast. One thread: the objects'.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace engine::detail {

template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From> && !std::is_const_v<From>);
    if (!p) return nullptr;
    constexpr std::size_t kSlots = 128;
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    static std::array<Slot, kSlots> table{};
    static std::size_t used = 0;

    const std::type_info& type = typeid(*p);
    auto* base = reinterpret_cast<char*>(p);
    std::size_t i = (reinterpret_cast<std::uintptr_t>(&type) >> 4) % kSlots;
    for (;; i = (i + 1) % kSlots) {
        Slot& slot = table[i];
        if (slot.type == &type)
            return slot.offset == kNone ? nullptr : reinterpret_cast<T*>(base + slot.offset);
        if (slot.type) continue;
        // An empty slot ends the probe: the table is never more than three quarters full.
        T* cast = dynamic_cast<T*>(p);
        if (used * 4 < kSlots * 3) {
            slot.type = &type;
            slot.offset = cast ? reinterpret_cast<char*>(cast) - base : kNone;
            ++used;
        }
        return cast;
    }
}

}  // namespace engine::detail
