/*
 * Finds or makes a wait by its duration, with the float turned into a map key by KeyBits.
 * Game-time waits sit in one static map, real-time waits in a struct fetched from the current
 * world at each call. The fixed one and two second waits are separate objects, so Get(1.0f) does
 * not return WAIT_ONE.
 */
#include "framework/WaitForSecondsCache.h"

#include <bit>
#include <cmath>

#include "engine/core/World.h"

const engine::WaitForSeconds WaitForSecondsCache::WAIT_ONE{1.0f};
const engine::WaitForSeconds WaitForSecondsCache::WAIT_TWO{2.0f};

namespace {
// A shared deadline is read on the world's clock, so the real-time waits belong to the world.
struct RealtimeWaits {
    std::unordered_map<uint32_t, std::shared_ptr<engine::SharedRealtimeWait>> byKey;
    std::shared_ptr<engine::SharedRealtimeWait> one = std::make_shared<engine::SharedRealtimeWait>(1.0f);
    std::shared_ptr<engine::SharedRealtimeWait> two = std::make_shared<engine::SharedRealtimeWait>(2.0f);
};

RealtimeWaits& Realtime() {
    return engine::World::Current().Get<RealtimeWaits>();
}
}  // namespace

const std::shared_ptr<engine::SharedRealtimeWait>& WaitForSecondsCache::WAIT_REAL_ONE() {
    return Realtime().one;
}

const std::shared_ptr<engine::SharedRealtimeWait>& WaitForSecondsCache::WAIT_REAL_TWO() {
    return Realtime().two;
}

// NaN has many bit patterns and minus zero differs from zero in its sign bit, so both are folded
// before the cast.
uint32_t WaitForSecondsCache::KeyBits(float key) {
    if (std::isnan(key)) return 0x7FC00000u;
    if (key == 0.0f) return 0u;
    return std::bit_cast<uint32_t>(key);
}

std::unordered_map<uint32_t, engine::WaitForSeconds>& WaitForSecondsCache::_dictionaryWPS() {
    // Built on first use, so a request made during static initialisation still finds a constructed
    // map.
    static std::unordered_map<uint32_t, engine::WaitForSeconds> waits;
    return waits;
}

std::unordered_map<uint32_t, std::shared_ptr<engine::SharedRealtimeWait>>&
WaitForSecondsCache::_rdictionaryWPS() {
    return Realtime().byKey;
}

const engine::WaitForSeconds& WaitForSecondsCache::Get(float key) {
    // Map nodes never move, so the returned reference stays valid as the map grows.
    return _dictionaryWPS().try_emplace(KeyBits(key), engine::WaitForSeconds{key}).first->second;
}

const std::shared_ptr<engine::SharedRealtimeWait>& WaitForSecondsCache::GetRealTime(float key) {
    // A new key gets an empty pointer here, which is how a miss shows; the wait is allocated only
    // then.
    auto& slot = _rdictionaryWPS()[KeyBits(key)];
    if (!slot) slot = std::make_shared<engine::SharedRealtimeWait>(key);
    return slot;
}
