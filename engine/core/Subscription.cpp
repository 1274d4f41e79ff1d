/*
 * Hands out listener ids from 1, leaving 0 for unset slots.
 */
#include "engine/core/Subscription.h"

namespace engine::detail {

uint64_t NextListenerId() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace engine::detail
