#include "framework/WaitForSecondsCache.h"

#include <bit>
#include <cmath>

const engine::WaitForSeconds WaitForSecondsCache::WAIT_ONE{1.0f};
const engine::WaitForSeconds WaitForSecondsCache::WAIT_TWO{2.0f};

const std::shared_ptr<engine::SharedRealtimeWait>& WaitForSecondsCache::WAIT_REAL_ONE() {
    static const std::shared_ptr<engine::SharedRealtimeWait> wait =
        std::make_shared<engine::SharedRealtimeWait>(1.0f);
    return wait;
}

const std::shared_ptr<engine::SharedRealtimeWait>& WaitForSecondsCache::WAIT_REAL_TWO() {
    static const std::shared_ptr<engine::SharedRealtimeWait> wait =
        std::make_shared<engine::SharedRealtimeWait>(2.0f);
    return wait;
}

uint32_t WaitForSecondsCache::KeyBits(float key) {
    if (std::isnan(key)) return 0x7FC00000u;
    if (key == 0.0f) return 0u;
    return std::bit_cast<uint32_t>(key);
}

std::unordered_map<uint32_t, engine::WaitForSeconds>& WaitForSecondsCache::_dictionaryWPS() {
    static std::unordered_map<uint32_t, engine::WaitForSeconds> waits;
    return waits;
}

std::unordered_map<uint32_t, std::shared_ptr<engine::SharedRealtimeWait>>&
WaitForSecondsCache::_rdictionaryWPS() {
    static std::unordered_map<uint32_t, std::shared_ptr<engine::SharedRealtimeWait>> waits;
    return waits;
}

const engine::WaitForSeconds& WaitForSecondsCache::Get(float key) {
    // Map nodes never move, so the returned reference stays valid as the map grows.
    return _dictionaryWPS().try_emplace(KeyBits(key), engine::WaitForSeconds{key}).first->second;
}

const std::shared_ptr<engine::SharedRealtimeWait>& WaitForSecondsCache::GetRealTime(float key) {
    auto& slot = _rdictionaryWPS()[KeyBits(key)];
    if (!slot) slot = std::make_shared<engine::SharedRealtimeWait>(key);
    return slot;
}
