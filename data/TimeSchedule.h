#pragma once
// The persistent countdown timers, one per configured ScheduleID, written to "TimeSchedulePath".
// They count local wall-clock time, stand still while the application is paused or out of focus,
// and across a restart the online-only ones resume from the seconds they had run.
//
// Tests put their own clock in place with SetClock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DateTime.h"
#include "data/ScheduleData.h"
#include "data/ScheduleTask.h"
#include "engine/core/Event.h"
#include "framework/Singleton.h"

class TimeSchedule : public Singleton<TimeSchedule> {
public:
    static constexpr const char* TimeSchedulePath = "TimeSchedulePath";

    // Configuration: the shipped timers unless replaced before Init.
    std::vector<ScheduleData> scheduleDatas = DefaultScheduleDatas();
    // What the save file holds.
    std::vector<std::shared_ptr<ScheduleTask>> scheduleTasks;
    std::vector<std::shared_ptr<ScheduleTask>> onlyOnlineTasks;
    // Raised after each resume.
    engine::Event<> OnResetStartTime;

    // Reads every period, loads the timers and listens to the focus event (once).
    void Init();
    // The saved timers (an unreadable file is set aside), one for each period without one; saves.
    void Load();
    void Save();
    void Clear();
    // true: paused or out of focus; false: back. Repeating a value changes nothing more.
    void OnAppPaused(bool isPaused);

    std::shared_ptr<ScheduleTask> GetScheduleTask(ScheduleID id) const;
    const ScheduleData* GetScheduleData(ScheduleID id) const;

    // "45s", "4m 5s", "01:02:05", "1 days 1 hours".
    static std::string GetStringTime(double remainSeconds);
    // "hh:mm:ss" for anything under a day, else the days and hours.
    static std::string GetStringTime1(double remainSeconds);

    // The local date and time (the injected clock when one is set).
    static DateTime GetTime();
    // Null: back to the machine's clock.
    static void SetClock(std::function<DateTime()> clock);
    bool IsWeekend() const;

    bool WantsUpdates() const override { return false; }
};
