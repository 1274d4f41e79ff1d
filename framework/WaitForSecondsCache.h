#pragma once
// One shared wait object per duration, so routines that wait often allocate nothing. A game-time
// wait runs for every waiter from its own start; the routines waiting on the same real-time wait at
// the same time all end at the deadline set by the first of them; it is handed out shared, so the
// routines that wait on it share it with the cache.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Routine.h"

class WaitForSecondsCache {
public:
    // The wait stored under exactly this float value, made on the first request and kept for the run
    // (the real-time ones, which hold a deadline, for the run of the engine's world).
    static const engine::WaitForSeconds& Get(float key);
    static const std::shared_ptr<engine::SharedRealtimeWait>& GetRealTime(float key);

    static const engine::WaitForSeconds WAIT_ONE;
    static const engine::WaitForSeconds WAIT_TWO;
    static const std::shared_ptr<engine::SharedRealtimeWait>& WAIT_REAL_ONE();
    static const std::shared_ptr<engine::SharedRealtimeWait>& WAIT_REAL_TWO();

private:
    // Keyed by the float's bits, so 0.5 and its neighbour are different keys while every NaN and
    // both zeros each share one entry.
    static uint32_t KeyBits(float key);
    static std::unordered_map<uint32_t, engine::WaitForSeconds>& _dictionaryWPS();
    static std::unordered_map<uint32_t, std::shared_ptr<engine::SharedRealtimeWait>>& _rdictionaryWPS();
};
