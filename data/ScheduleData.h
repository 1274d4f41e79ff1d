#pragma once
// The configuration of one timer: its period ("days:hours:minutes:seconds"), how many steps the
// period divides into, and its flags. Not saved.
#include <string>
#include <vector>

#include "data/ScheduleID.h"

struct ScheduleData {
    ScheduleID id = ScheduleID::None;
    std::string strPeriod;
    int timeUpCount = 1;
    // A timer created for the first time reads as finished until it is started or reset.
    bool forceFinishFirstTime = false;
    // A timer created or reset is running at once.
    bool autoStart = false;
    // Ends at the next local midnight instead of after its period.
    bool isFinishWhenNewDay = false;
    // Across a restart, counts only the time the game was running.
    bool onlyOnline = false;

    // Computed by Init.
    double totalPeriodSeconds = 0;
    double onePeriodSeconds = 0;  // infinite for a timeUpCount of 0

    // Reads the period: a field that is missing or not a whole number counts 0, fields past the
    // fourth are ignored.
    void Init();
};

// The timers the game ships with: the shop's day and video wait, double speed, the daily reward.
std::vector<ScheduleData> DefaultScheduleDatas();
