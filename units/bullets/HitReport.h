#pragma once
// How a projectile tells the task that fired it which unit it struck. The report holds its owner
// weakly: a shooter merged away (destroyed together with its tasks) while its bullet flies is
// simply not called, instead of being called through a dangling pointer.
#include <cstring>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class MainCharacter;

class HitReport {
public:
    using Function = std::function<void(MainCharacter*)>;

    HitReport() = default;
    // owner->method(unit), for as long as owner lives.
    // Kept as the pair itself rather than a std::function, which would take a heap block for
    // each shot: a member pointer is wider than std::function's own room.
    template <class T>
    HitReport(T* owner, void (T::*method)(MainCharacter*)) : owner_(owner), owned_(true), target_(owner) {
        using Method = void (T::*)(MainCharacter*);
        static_assert(sizeof(Method) <= sizeof(method_));
        if (!owner) return;
        std::memcpy(method_, &method, sizeof(Method));
        call_ = [](void* target, const unsigned char* bytes, MainCharacter* unit) {
            Method m;
            std::memcpy(&m, bytes, sizeof(Method));
            (static_cast<T*>(target)->*m)(unit);
        };
    }
    // A callback that outlives nothing (tools and tests).
    explicit HitReport(Function fn) : fn_(std::move(fn)) {}

    // Set, and its owner (if it has one) still alive.
    explicit operator bool() const {
        if (!call_ && !fn_) return false;
        if (!owned_) return true;
        engine::Object* o = owner_.get();
        return o && !o->IsDestroyRequested();
    }
    void operator()(MainCharacter* unit) const {
        if (!*this) return;
        if (call_)
            call_(target_, method_, unit);
        else
            fn_(unit);
    }

private:
    engine::Ref<engine::Object> owner_;
    bool owned_ = false;
    void* target_ = nullptr;
    void (*call_)(void*, const unsigned char*, MainCharacter*) = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    Function fn_;
};
