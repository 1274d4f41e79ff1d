/*
 * Runs one countdown from a stored start time, working out elapsed and remaining time from the
 * clock on demand instead of ticking. Init resets the state, Start and Reset build on it and save,
 * and the queries combine the start time with the configuration that data() looks up by id.
 */
#include "data/ScheduleTask.h"

#include <cmath>
#include <limits>

#include "data/TimeSchedule.h"

ScheduleTask::ScheduleTask(ScheduleID scheduleID) : id(scheduleID) {
    Init();
    // Must follow Init, which clears the flag. The flag is not part of NrbfRecord.
    _forceFinish = data().forceFinishFirstTime;
}

void ScheduleTask::Init() {
    SetStartTime(TimeSchedule::GetTime());
    _forceFinish = false;
    usedPeriodCount = 0;
    onlineSeconds = 0;
    started = data().autoStart;
}

void ScheduleTask::Start() {
    Init();
    // Set after Init, which puts the flag back to autoStart, and before the save so that the file
    // records a running timer.
    started = true;
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->Save();
}

void ScheduleTask::Reset() {
    Init();
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->Save();
}

void ScheduleTask::SetStartTime(DateTime dateTime) {
    startTime = dateTime.Ticks();
}

const ScheduleData& ScheduleTask::data() const {
    if (_data) return *_data;
    if (TimeSchedule* schedule = TimeSchedule::Instance()) {
        // Keeps a copy, so later changes to the service's configuration do not reach this timer. A
        // failed lookup is not kept and is tried again on the next call.
        if (const ScheduleData* found = schedule->GetScheduleData(id)) return _data.emplace(*found);
    }
    static const ScheduleData kNone;
    return kNone;
}

double ScheduleTask::runSeconds() const {
    if (!started) return 0;
    const double total = data().totalPeriodSeconds;
    const double elapsed = DateTime::SecondsBetween(_startTime(), TimeSchedule::GetTime());
    return elapsed >= total ? total : elapsed;
}

double ScheduleTask::remainSeconds() const {
    if (_forceFinish) return 0;
    const ScheduleData& d = data();
    // A stopped timer shows its full period here, yet IsFinished reports it as finished.
    if (!started) return d.totalPeriodSeconds;
    if (!d.isFinishWhenNewDay) {
        const double remain = d.totalPeriodSeconds - runSeconds();
        return remain < 0 ? 0 : remain;
    }
    const DateTime now = TimeSchedule::GetTime();
    const DateTime start = _startTime();
    // The year is compared first because the day of the year restarts: from 31 December to 1
    // January it drops to 1.
    if (now.Year() > start.Year()) return 0;
    if (now.DayOfYear() > start.DayOfYear()) return 0;
    // Seconds left until midnight: at 23:00 this is 86400 - 82800 = 3600.
    return 86400.0 - now.TimeOfDaySeconds();
}

bool ScheduleTask::IsFinished() const {
    return !started || remainSeconds() <= 0;
}

int ScheduleTask::achievedPeriodCount() const {
    // With a 900 second period in 3 steps, each step is 300 seconds, so 700 seconds run gives 2.33
    // and counts as 2.
    const double steps = runSeconds() / data().onePeriodSeconds;
    // A zero period or step count makes this NaN or infinite: never let that reach the conversion.
    if (!std::isfinite(steps)) return 0;
    // Converting a double outside the range of int is undefined, so both ends saturate.
    if (steps >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (steps <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(steps);
}

void ScheduleTask::OnDeserialized() {
    startTime = DateTime::FromTicks(startTime).Ticks();
    if (!std::isfinite(onlineSeconds)) onlineSeconds = 0;
}
