#pragma once
// One persistent countdown timer. Saved in the timers' file as the class "ScheduleTask" with these
// members in this order; the rest is rebuilt after reading. Reading a timer builds it with the
// default constructor, which touches neither the clock nor the configuration: a saved start stays.
#include <cstdint>
#include <optional>

#include "data/DateTime.h"
#include "data/ScheduleData.h"
#include "data/ScheduleID.h"
#include "engine/nrbf/Binding.h"

class ScheduleTask {
public:
    ScheduleID id = ScheduleID::None;
    std::int64_t startTime = 0;  // local ticks
    bool started = false;
    std::int32_t usedPeriodCount = 0;
    double onlineSeconds = 0;  // what had run when the application last paused

    ScheduleTask() = default;
    // A new timer: started now (running when its data starts automatically), finished at once when
    // its data forces the first time.
    explicit ScheduleTask(ScheduleID scheduleID);

    // Start now, stopped unless the data starts automatically; does not save.
    void Init();
    // Init, running; saves the timers.
    void Start();
    // Init; saves the timers.
    void Reset();
    void SetStartTime(DateTime dateTime);

    DateTime _startTime() const { return DateTime::FromTicks(startTime); }
    // Looked up by id in the shared timer service on first use and kept; an empty configuration while
    // there is none.
    const ScheduleData& data() const;

    // Seconds since the start, at most the period; 0 when not started; negative when the clock was
    // set back before the start.
    double runSeconds() const;
    double remainSeconds() const;
    bool IsFinished() const;
    // Whole steps of the period run so far (0 when a step has no finite length).
    int achievedPeriodCount() const;

    bool forceFinish() const { return _forceFinish; }
    void SetForceFinish(bool value) { _forceFinish = value; }

    // A hostile or damaged file cannot push the numbers outside what the clock maths accepts.
    void OnDeserialized();

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        using T = ScheduleTask;
        return engine::nrbf::Record("ScheduleTask", Field("id", &T::id), Field("startTime", &T::startTime),
                                    Field("started", &T::started),
                                    Field("usedPeriodCount", &T::usedPeriodCount),
                                    Field("onlineSeconds", &T::onlineSeconds));
    }

private:
    mutable std::optional<ScheduleData> _data;
    bool _forceFinish = false;
};
