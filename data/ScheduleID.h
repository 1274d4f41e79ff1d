#pragma once
// The persistent countdown timers. The numbers are stored in the timers' save file.
#include <cstdint>

#include "engine/nrbf/Binding.h"

enum class ScheduleID : std::int32_t {
    None = 0,
    DailyReward = 1,
    AdsWatchToday = 2,
    AdsWatchDelay = 3,
    x2SpeedTimer = 4,
};

constexpr engine::nrbf::EnumDef NrbfEnum(ScheduleID) {
    return engine::nrbf::Enum("ScheduleID");
}
