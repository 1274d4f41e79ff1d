#pragma once
// How a projectile tells the task that fired it which unit it struck. The report holds its owner
// weakly: a shooter merged away (destroyed together with its tasks) while its bullet flies is
// simply not called, instead of being called through a dangling pointer.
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
    template <class T>
    HitReport(T* owner, void (T::*method)(MainCharacter*)) : owner_(owner), owned_(true) {
        if (owner) fn_ = [owner, method](MainCharacter* unit) { (owner->*method)(unit); };
    }
    // A callback that outlives nothing (tools and tests).
    explicit HitReport(Function fn) : fn_(std::move(fn)) {}

    // Set, and its owner (if it has one) still alive.
    explicit operator bool() const {
        if (!fn_) return false;
        if (!owned_) return true;
        engine::Object* o = owner_.get();
        return o && !o->IsDestroyRequested();
    }
    void operator()(MainCharacter* unit) const {
        if (*this) fn_(unit);
    }

private:
    engine::Ref<engine::Object> owner_;
    bool owned_ = false;
    Function fn_;
};
