#pragma once
// Pinnable<T>: the one owner of a heap value that code running it can pin. While a Pin holds the
// value, the owner letting go of it (being reset, replaced or destroyed) leaves it to the last
// pin, which frees it. One thread only: a pin is a plain increment on memory the running code
// reads anyway, where a shared_ptr copy would be two atomic operations.
#include <utility>

namespace engine {

template <class T>
class Pin;

template <class T>
class Pinnable {
public:
    Pinnable() = default;
    template <class... A>
    static Pinnable Make(A&&... args) {
        Pinnable p;
        p.box_ = new Box{T(std::forward<A>(args)...), 1};
        return p;
    }
    Pinnable(const Pinnable&) = delete;
    Pinnable& operator=(const Pinnable&) = delete;
    Pinnable(Pinnable&& other) noexcept : box_(std::exchange(other.box_, nullptr)) {}
    Pinnable& operator=(Pinnable&& other) noexcept {
        if (this != &other) {
            Reset();
            box_ = std::exchange(other.box_, nullptr);
        }
        return *this;
    }
    ~Pinnable() { Reset(); }

    // Lets go of the value: freed now unless a pin holds it.
    void Reset() {
        if (Box* b = std::exchange(box_, nullptr)) Release(b);
    }

    T* get() const { return box_ ? &box_->value : nullptr; }
    T& operator*() const { return box_->value; }
    T* operator->() const { return &box_->value; }
    explicit operator bool() const { return box_ != nullptr; }
    // A pin holds the value now.
    bool pinned() const { return box_ && box_->holds > 1; }

private:
    friend class Pin<T>;
    struct Box {
        T value;
        int holds;  // the owner's and every pin's
    };
    static void Release(Box* b) {
        if (--b->holds == 0) delete b;
    }

    Box* box_ = nullptr;
};

// Holds the owner's current value for its own scope; it never looks at the owner again, so the
// owner may go meanwhile.
template <class T>
class Pin {
public:
    explicit Pin(const Pinnable<T>& owner) : box_(owner.box_) {
        if (box_) ++box_->holds;
    }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;
    ~Pin() {
        if (box_) Pinnable<T>::Release(box_);
    }

    T* get() const { return box_ ? &box_->value : nullptr; }
    T& operator*() const { return box_->value; }
    T* operator->() const { return &box_->value; }
    explicit operator bool() const { return box_ != nullptr; }

private:
    typename Pinnable<T>::Box* box_;
};

}  // namespace engine
