#pragma once
// A hold on one life of a pooled live object: absent once that life ends with a kill, and it does
// not follow the instance into a later emission, where it may belong to someone else. Unlike a
// despawn listener it costs no allocation, so it suits what is taken and let go every shot.
#include <cstdint>

#include "engine/core/Ref.h"

namespace Kestor::GameCore {

template <class T>
class LifeRef {
public:
    LifeRef() = default;
    explicit LifeRef(T* t) : ref_(t), life_(t ? t->life() : 0) {}

    T* get() const {
        T* t = ref_.get();
        return t && t->InLife(life_) ? t : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<T> ref_;
    uint32_t life_ = 0;
};

}  // namespace Kestor::GameCore
