/*
 * Keeps one countdown task for each configured id, restores them from the save file and turns
 * remaining seconds into text. Init comes first: it prepares the periods, lets Load match the
 * saved tasks to them, and then starts listening for pauses. A pause stores how long each task has
 * run, and a resume moves its start time back from now by that amount, so the time away does not
 * count. Start times set here are based on GetTime, which a replaceable clock can drive.
 */
#include "data/TimeSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/AppFocusManager.h"
#include "framework/DataPersistent.h"

namespace {

// Built on the first call, so it is ready even during another file's static initialisation. An
// empty function means the machine's clock.
std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

struct Span {
    std::int64_t days, hours, minutes, seconds;
};

// Taken to the nearest millisecond, then each part truncated; NaN reads as 0 and the magnitude is
// bounded, so the conversion is always defined.
Span SplitSeconds(double value) {
    if (std::isnan(value)) value = 0;
    // The half millisecond makes the cast round instead of cut: 59.9996 becomes 60000 ms and reads
    // as one minute, not 59 seconds.
    double ms = value * 1000.0 + (value >= 0 ? 0.5 : -0.5);
    ms = std::clamp(ms, -1e15, 1e15);
    const auto t = static_cast<std::int64_t>(ms);
    // Only days are left unwrapped: 90061 s gives 1 day, 1 hour, 1 minute and 1 second.
    return {t / 86'400'000, t / 3'600'000 % 24, t / 60'000 % 60, t / 1000 % 60};
}

std::string TwoDigits(std::int64_t v) {
    v = v < 0 ? -v : v;  // parts of a day: below 60
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string HhMmSs(const Span& s) {
    return TwoDigits(s.hours) + ":" + TwoDigits(s.minutes) + ":" + TwoDigits(s.seconds);
}

std::string DaysHours(const Span& s) {
    return std::to_string(s.days) + " days " + std::to_string(s.hours) + " hours";
}

}  // namespace

void TimeSchedule::Init() {
    for (ScheduleData& d : scheduleDatas) d.Init();
    Load();
    Listen(AppFocusManager::AppPaused, &TimeSchedule::OnAppPaused);
}

void TimeSchedule::Load() {
    auto read =
        DataPersistent::ReadDataExist<std::vector<std::shared_ptr<ScheduleTask>>>(TimeSchedulePath, true);
    scheduleTasks = read ? std::move(*read) : std::vector<std::shared_ptr<ScheduleTask>>();
    // A file we cannot read is kept for a look, not overwritten (nor in the way, when it is a folder).
    if (!read) DataPersistent::SetAside(TimeSchedulePath, true);
    // A null entry carries no timer.
    std::erase(scheduleTasks, nullptr);
    for (const ScheduleData& d : scheduleDatas)
        if (!GetScheduleTask(d.id)) scheduleTasks.push_back(std::make_shared<ScheduleTask>(d.id));
    // Drops tasks whose id is no longer configured. The test dereferences each entry, so the nulls
    // must be gone by now.
    std::erase_if(scheduleTasks, [this](const auto& task) { return !GetScheduleData(task->id); });
    // Emptied first so that loading again does not list a task twice; both lists share the same
    // task objects.
    onlyOnlineTasks.clear();
    const DateTime now = GetTime();
    for (const auto& task : scheduleTasks) {
        if (!task->data().onlyOnline) continue;
        onlyOnlineTasks.push_back(task);
        // With 40 seconds already run and a time of 12:00:00, the start becomes 11:59:20. Other
        // tasks keep the start they were read with.
        task->SetStartTime(now.AddSeconds(-task->onlineSeconds));
    }
    Save();
}

void TimeSchedule::Save() {
    DataPersistent::SaveDataOrKeep(TimeSchedulePath, scheduleTasks, true);
}

void TimeSchedule::Clear() {
    DataPersistent::ClearData(TimeSchedulePath, true);
}

void TimeSchedule::OnAppPaused(bool isPaused) {
    if (isPaused) {
        for (const auto& task : scheduleTasks) task->onlineSeconds = task->runSeconds();
        Save();
        return;
    }
    const DateTime now = GetTime();
    // Unlike Load, this moves every task, online-only or not.
    for (const auto& task : scheduleTasks) task->SetStartTime(now.AddSeconds(-task->onlineSeconds));
    Save();
    // Raised last, so listeners find the new start times in place.
    OnResetStartTime.Invoke();
}

std::shared_ptr<ScheduleTask> TimeSchedule::GetScheduleTask(ScheduleID id) const {
    for (const auto& task : scheduleTasks)
        if (task && task->id == id) return task;
    return nullptr;
}

const ScheduleData* TimeSchedule::GetScheduleData(ScheduleID id) const {
    for (const ScheduleData& d : scheduleDatas)
        if (d.id == id) return &d;
    return nullptr;
}

std::string TimeSchedule::GetStringTime(double remainSeconds) {
    const Span s = SplitSeconds(remainSeconds);
    if (s.days == 0 && s.hours == 0 && s.minutes == 0) return std::to_string(s.seconds) + "s";
    if (s.days == 0 && s.hours == 0)
        return std::to_string(s.minutes) + "m " + std::to_string(s.seconds) + "s";
    if (s.days == 0) return HhMmSs(s);
    return DaysHours(s);
}

std::string TimeSchedule::GetStringTime1(double remainSeconds) {
    const Span s = SplitSeconds(remainSeconds);
    return s.days == 0 ? HhMmSs(s) : DaysHours(s);
}

DateTime TimeSchedule::GetTime() {
    const auto& clock = Clock();
    // Calling an empty std::function throws, hence the test.
    return clock ? clock() : DateTime::Now();
}

void TimeSchedule::SetClock(std::function<DateTime()> clock) {
    Clock() = std::move(clock);
}

bool TimeSchedule::IsWeekend() const {
    const int day = GetTime().DayOfWeek();
    return day == 0 || day == 6;
}
