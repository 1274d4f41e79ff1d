#pragma once
// Weak, generation-checked handle to an Object (or anything derived from it).
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Check.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Assign(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }

    Ref& operator=(T* p) {
        Assign(p);
        return *this;
    }

    T* get() const {
        if (!ptr_) return nullptr;
        return HandleTable::Resolve(index_, generation_) ? ptr_ : nullptr;
    }
    // Reaching through an absent handle stops the program: the caller would touch freed memory.
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { Assign(nullptr); }

    // Identity comparison: two handles are equal when they name the same live object or are both absent.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Casts to a derived type when the object is one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T* Live() const {
        T* p = get();
        if (!ENGINE_CHECK(p, "Ref<" + detail::TypeName<T>() + ">",
                          ptr_ ? "dereferenced after its object was destroyed" : "dereferenced while empty"))
            detail::StopAfterMisuse();
        return p;
    }
    void Assign(T* p) {
        ptr_ = p;
        if (p) {
            const Object* o = static_cast<const Object*>(p);
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        } else {
            index_ = generation_ = 0;
        }
    }
    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// True when the object is absent: null or destroyed.
template <class T>
bool IsNull(const Ref<T>& r) {
    return !r;
}

}  // namespace engine
