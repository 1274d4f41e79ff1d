// The persistent timers on a clock the test sets by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "data/TimeSchedule.h"
#include "engine/core/GameObject.h"
#include "framework/AppFocusManager.h"
#include "framework/DataPersistent.h"

using fixtures::ProfileTest;

namespace {

using Tasks = std::vector<std::shared_ptr<ScheduleTask>>;

// The period text reads days:hours:minutes:seconds, so "0:0:5:0" is five minutes.
ScheduleData Timer(ScheduleID id, const char* period, bool onlyOnline = false) {
    ScheduleData d;
    d.id = id;
    d.strPeriod = period;
    d.onlyOnline = onlyOnline;
    return d;
}

class TimeScheduleTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The clock reads the member at each call, so a test moves time just by assigning to now.
        TimeSchedule::SetClock([this] { return now; });
    }
    void TearDown() override {
        // The installed clock captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        TimeSchedule::SetClock({});
        ProfileTest::TearDown();
    }

    // A running game: the timer service on its object, initialised.
    TimeSchedule* Open(std::vector<ScheduleData> datas) {
        auto* schedule = engine::GameObject::Create("TimeSchedule")->AddComponent<TimeSchedule>();
        // The configuration must be in place before Init, which matches the timers with it.
        schedule->scheduleDatas = std::move(datas);
        schedule->Init();
        return schedule;
    }
    // The game closes: the object goes, the file stays.
    static void Close(TimeSchedule* schedule) {
        // Destroys the object at once, so the old service is gone before a test opens the next
        // one.
        engine::GameObject::DestroyImmediate(schedule->gameObject());
    }

    // The date follows the time and runs day, month, year, so that tests can leave it out: At(0,
    // 0, 1, 6) is one second past midnight on 6 March 2024.
    static DateTime At(int hour, int minute, int second = 0, int day = 5, int month = 3, int year = 2024) {
        return DateTime::FromCivil(year, month, day, hour, minute, second);
    }

    DateTime now = At(10, 0);
};

TEST_F(TimeScheduleTest, AFiveMinuteTimerCountsDownAndFinishes) {
    TimeSchedule* schedule = Open({Timer(ScheduleID::AdsWatchDelay, "0:0:5:0")});
    auto task = schedule->GetScheduleTask(ScheduleID::AdsWatchDelay);
    ASSERT_NE(task, nullptr);
    // Never started: finished, with the whole period to go.
    EXPECT_TRUE(task->IsFinished());
    EXPECT_EQ(task->remainSeconds(), 300);

    task->Start();
    EXPECT_FALSE(task->IsFinished());
    EXPECT_EQ(task->remainSeconds(), 300);
    now = At(10, 3);
    EXPECT_EQ(task->remainSeconds(), 120);
    EXPECT_EQ(TimeSchedule::GetStringTime(task->remainSeconds()), "2m 0s");
    EXPECT_EQ(task->achievedPeriodCount(), 0);
    now = At(10, 5);
    EXPECT_EQ(task->remainSeconds(), 0);
    EXPECT_TRUE(task->IsFinished());
    EXPECT_EQ(task->achievedPeriodCount(), 1);
    now = At(11, 0);
    // An hour has passed since the start, but the run time is capped at the period, so it stays at
    // 300.
    EXPECT_EQ(task->runSeconds(), 300);
    EXPECT_TRUE(task->IsFinished());
}

TEST_F(TimeScheduleTest, APauseStopsTheTimers) {
    TimeSchedule* schedule = Open({Timer(ScheduleID::AdsWatchDelay, "0:0:5:0")});
    schedule->Init();  // a second Init still listens once
    int resumed = 0;
    auto sub = schedule->OnResetStartTime.AddListener([&] { ++resumed; });
    auto task = schedule->GetScheduleTask(ScheduleID::AdsWatchDelay);
    task->Start();

    now = At(10, 1);
    // Focus loss and pause both arrive, and again on return.
    AppFocusManager::AppPaused.Invoke(true);
    AppFocusManager::AppPaused.Invoke(true);
    now = At(10, 11);
    AppFocusManager::AppPaused.Invoke(false);
    AppFocusManager::AppPaused.Invoke(false);
    EXPECT_EQ(task->remainSeconds(), 240);
    // The event fires once for each resume message, not once for each real pause. Had the second
    // Init added another listener, this would be 4.
    EXPECT_EQ(resumed, 2);
    now = At(10, 12);
    EXPECT_EQ(task->remainSeconds(), 180);

    // The file follows every pause and resume.
    const auto saved = DataPersistent::ReadDataExist<Tasks>(TimeSchedule::TimeSchedulePath, true);
    ASSERT_TRUE(saved && saved->size() == 1);
    // A resume moves the start to the current time less the seconds already run: 10:11 less 60
    // seconds is 10:10. The second resume computes the same value, so repeated messages do no
    // harm, and at 10:12 two minutes have run and 180 seconds remain.
    EXPECT_EQ((*saved)[0]->startTime, At(10, 10).Ticks());
    EXPECT_EQ((*saved)[0]->onlineSeconds, 60);
}

TEST_F(TimeScheduleTest, ARestartCountsClosedTimeExceptForOnlineOnlyTimers) {
    const std::vector<ScheduleData> datas = {Timer(ScheduleID::AdsWatchDelay, "0:0:5:0"),
                                             Timer(ScheduleID::x2SpeedTimer, "0:0:5:0", true)};
    TimeSchedule* first = Open(datas);
    first->GetScheduleTask(ScheduleID::AdsWatchDelay)->Start();
    first->GetScheduleTask(ScheduleID::x2SpeedTimer)->Start();
    now = At(10, 1);
    // Pausing records the 60 seconds run so far and writes the file, which the second service
    // reads back.
    first->OnAppPaused(true);
    Close(first);

    now = At(10, 30);
    TimeSchedule* second = Open(datas);
    EXPECT_TRUE(second->GetScheduleTask(ScheduleID::AdsWatchDelay)->IsFinished());
    auto online = second->GetScheduleTask(ScheduleID::x2SpeedTimer);
    // Only the minute before closing counts here, 300 - 60 = 240, while the ordinary timer above
    // also counted the closed time and ran out.
    EXPECT_EQ(online->remainSeconds(), 240);
    ASSERT_EQ(second->onlyOnlineTasks.size(), 1u);
    // The online-only list shares the task object with the main list, so a change made through one
    // is seen through the other.
    EXPECT_EQ(second->onlyOnlineTasks[0], online);
}

TEST_F(TimeScheduleTest, ANewDayTimerEndsAtMidnight) {
    ScheduleData today = Timer(ScheduleID::AdsWatchToday, "1:0:0:0");
    today.isFinishWhenNewDay = true;
    // The second start falls on New Year's Eve, where the day of the year drops back to 1 at
    // midnight.
    const DateTime starts[] = {At(23, 30), At(23, 30, 0, 31, 12, 2023)};
    for (const DateTime& start : starts) {
        SCOPED_TRACE(start.Year());
        now = start;
        TimeSchedule* schedule = Open({today});
        auto task = schedule->GetScheduleTask(ScheduleID::AdsWatchToday);
        task->Start();
        // From 23:30 to midnight is 1800 seconds. Midnight ends the timer long before its period
        // of a whole day would.
        EXPECT_EQ(task->remainSeconds(), 1800);
        now = start.AddSeconds(1799);
        EXPECT_EQ(task->remainSeconds(), 1);
        now = start.AddSeconds(1801);  // 00:00:01 the next day
        EXPECT_EQ(task->remainSeconds(), 0);
        EXPECT_TRUE(task->IsFinished());
        Close(schedule);
        // Without this the next pass would load the timer saved by this one instead of beginning
        // with a new one.
        DataPersistent::ClearData(TimeSchedule::TimeSchedulePath, true);
    }
}

TEST_F(TimeScheduleTest, TheShippedDailyTimerRunsFromTheFirstStart) {
    TimeSchedule* schedule = Open(DefaultScheduleDatas());
    auto today = schedule->GetScheduleTask(ScheduleID::AdsWatchToday);
    ASSERT_NE(today, nullptr);
    // Nothing called Start, so the shipped configuration itself has to start this timer.
    EXPECT_TRUE(today->started);
    EXPECT_FALSE(today->IsFinished());
    now = At(0, 0, 1, 6);
    EXPECT_TRUE(today->IsFinished());
    for (ScheduleID id : {ScheduleID::DailyReward, ScheduleID::AdsWatchDelay, ScheduleID::x2SpeedTimer})
        ASSERT_NE(schedule->GetScheduleTask(id), nullptr) << static_cast<int>(id);
    EXPECT_GT(schedule->GetScheduleData(ScheduleID::AdsWatchDelay)->totalPeriodSeconds, 0);
}

TEST_F(TimeScheduleTest, AForcedFirstFinishLastsUntilStartOrRestart) {
    ScheduleData d = Timer(ScheduleID::DailyReward, "0:0:5:0");
    d.forceFinishFirstTime = true;
    TimeSchedule* first = Open({d});
    auto task = first->GetScheduleTask(ScheduleID::DailyReward);
    EXPECT_TRUE(task->forceFinish());
    EXPECT_EQ(task->remainSeconds(), 0);
    Close(first);

    // Now the timer is read from the file and is no longer new, so the forced finish is gone and
    // the full 300 seconds remain.
    TimeSchedule* second = Open({d});
    task = second->GetScheduleTask(ScheduleID::DailyReward);
    EXPECT_FALSE(task->forceFinish());
    EXPECT_EQ(task->remainSeconds(), 300);
    task->Start();
    EXPECT_EQ(task->remainSeconds(), 300);
}

TEST_F(TimeScheduleTest, ReadingSavedTimersKeepsTheirSavedState) {
    ScheduleData daily = Timer(ScheduleID::AdsWatchToday, "1:0:0:0");
    daily.autoStart = true;
    TimeSchedule* first = Open({daily, Timer(ScheduleID::AdsWatchDelay, "0:0:5:0")});
    first->GetScheduleTask(ScheduleID::AdsWatchDelay)->Start();
    // Stops the timer by hand to make its saved state differ from what autoStart would give. A
    // plain field write saves nothing, hence the explicit Save below.
    first->GetScheduleTask(ScheduleID::AdsWatchToday)->started = false;
    first->Save();
    Close(first);

    now = At(10, 2);
    TimeSchedule* second = Open({daily, Timer(ScheduleID::AdsWatchDelay, "0:0:5:0")});
    auto delay = second->GetScheduleTask(ScheduleID::AdsWatchDelay);
    EXPECT_EQ(delay->startTime, At(10, 0).Ticks());
    EXPECT_EQ(delay->remainSeconds(), 180);
    // A new timer of this kind would start by itself; the saved one was stopped and stays so.
    EXPECT_FALSE(second->GetScheduleTask(ScheduleID::AdsWatchToday)->started);
}

TEST_F(TimeScheduleTest, LoadKeepsOnlyConfiguredTimers) {
    Tasks stored;
    stored.push_back(std::make_shared<ScheduleTask>());
    stored.back()->id = ScheduleID::DailyReward;  // no longer configured
    // An empty entry in the file must be dropped like an unconfigured one, not dereferenced.
    stored.push_back(nullptr);
    stored.push_back(std::make_shared<ScheduleTask>());
    stored.back()->id = ScheduleID::AdsWatchDelay;
    stored.back()->startTime = At(9, 58).Ticks();
    stored.back()->started = true;
    DataPersistent::SaveData(TimeSchedule::TimeSchedulePath, stored, true);

    TimeSchedule* schedule =
        Open({Timer(ScheduleID::x2SpeedTimer, "0:0:5:0"), Timer(ScheduleID::AdsWatchDelay, "0:0:5:0")});
    // Saved timers come first and new ones are appended, so the order differs from the
    // configuration. The saved one started at 9:58 and has 300 - 120 = 180 seconds left.
    ASSERT_EQ(schedule->scheduleTasks.size(), 2u);
    EXPECT_EQ(schedule->scheduleTasks[0]->id, ScheduleID::AdsWatchDelay);
    EXPECT_EQ(schedule->scheduleTasks[0]->remainSeconds(), 180);
    EXPECT_EQ(schedule->scheduleTasks[1]->id, ScheduleID::x2SpeedTimer);
    // Init also writes the cleaned list back, so the two dropped entries are gone from the file
    // too.
    const auto saved = DataPersistent::ReadDataExist<Tasks>(TimeSchedule::TimeSchedulePath, true);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), 2u);
}

struct PeriodCase {
    const char* text;
    double seconds;
};

// Fields count from the left, so "0:1" is one hour and "2" is two days. "1:2:3:4" gives 86400 +
// 7200 + 180 + 4 = 93784. A bad field loses only its own share, a fifth field is ignored, spaces
// around a number are allowed, and a number too large for its field counts as zero.
TEST_F(TimeScheduleTest, PeriodTextsCountMissingOrBadFieldsAsZero) {
    const PeriodCase cases[] = {
        {"0:0:5:0", 300},  {"1:2:3:4", 93784},  {"0:1", 3600},        {"2", 172800},           {"", 0},
        {"x:1:y:5", 3605}, {"0:0:0:10:99", 10}, {" 1 :0:0:0", 86400}, {"0:0:9999999999:0", 0},
    };
    for (const PeriodCase& c : cases) {
        ScheduleData d = Timer(ScheduleID::AdsWatchDelay, c.text);
        // Splits the period into four steps, so one step of "0:0:5:0" lasts 75 seconds.
        d.timeUpCount = 4;
        d.Init();
        EXPECT_EQ(d.totalPeriodSeconds, c.seconds) << "'" << c.text << "'";
        EXPECT_EQ(d.onePeriodSeconds, c.seconds / 4) << "'" << c.text << "'";
    }
}

// Zero periods, zero steps, a clock set back and wild saved numbers stay defined (the sanitizer build
// checks the conversions).
TEST_F(TimeScheduleTest, DegenerateTimerMathsStaysDefined) {
    ScheduleData zero = Timer(ScheduleID::AdsWatchDelay, "0:0:0:0");
    ScheduleData noSteps = Timer(ScheduleID::x2SpeedTimer, "0:0:5:0");
    // With no steps, the length of one step has no meaningful value, yet the count of achieved
    // steps must still come out as 0.
    noSteps.timeUpCount = 0;
    TimeSchedule* schedule = Open({zero, noSteps});
    auto instant = schedule->GetScheduleTask(ScheduleID::AdsWatchDelay);
    auto stepless = schedule->GetScheduleTask(ScheduleID::x2SpeedTimer);
    instant->Start();
    stepless->Start();
    now = At(10, 1);
    EXPECT_TRUE(instant->IsFinished());
    EXPECT_EQ(instant->achievedPeriodCount(), 0);
    EXPECT_EQ(stepless->achievedPeriodCount(), 0);

    now = At(9, 0);  // the clock went back an hour
    // Run time is capped above but not below: an hour before the start it is -3600, so 300 + 3600
    // = 3900 seconds remain.
    EXPECT_EQ(stepless->runSeconds(), -3600);
    EXPECT_EQ(stepless->remainSeconds(), 3900);
    EXPECT_FALSE(stepless->IsFinished());

    // Resuming subtracts the online seconds from the current time. NaN counts as none, so the
    // start becomes now; a huge number stops at tick 0 instead of overflowing.
    stepless->onlineSeconds = std::numeric_limits<double>::quiet_NaN();
    schedule->OnAppPaused(false);
    EXPECT_EQ(stepless->startTime, now.Ticks());
    stepless->onlineSeconds = 1e300;
    schedule->OnAppPaused(false);
    EXPECT_EQ(stepless->startTime, 0);
    // The widest span the clock allows, from tick 0 to the last tick, must still end at 0 seconds
    // left.
    now = DateTime::FromTicks(DateTime::MaxTicks);
    EXPECT_EQ(stepless->remainSeconds(), 0);
}

TEST_F(TimeScheduleTest, RemainingTimeAsText) {
    // The form depends on the size: minutes and seconds below an hour, a clock form from an hour
    // on, and days with hours from a day on, where minutes are dropped. Rounding comes before the
    // split, so 59.9996 becomes "1m 0s" and not "60s". NaN reads as zero, and huge values are
    // capped.
    const std::pair<double, const char*> cases[] = {
        {45, "45s"},
        {245, "4m 5s"},
        {120, "2m 0s"},
        {3725, "01:02:05"},
        {90000, "1 days 1 hours"},
        {59.9996, "1m 0s"},
        {0, "0s"},
        {std::nan(""), "0s"},
        {1e300, "11574074 days 1 hours"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimeSchedule::GetStringTime(seconds), text) << seconds;
    // This variant keeps the clock form below an hour as well, but switches to days at the same
    // point.
    EXPECT_EQ(TimeSchedule::GetStringTime1(245), "00:04:05");
    EXPECT_EQ(TimeSchedule::GetStringTime1(90000), "1 days 1 hours");
}

TEST_F(TimeScheduleTest, CalendarOfTheLocalClock) {
    // The tick count .NET gives 2024-01-01 00:00.
    EXPECT_EQ(DateTime::FromCivil(2024, 1, 1).Ticks(), 638396640000000000);
    // The last second of a leap year: day 366, and 23 * 3600 + 59 * 60 + 59 = 86399 seconds into
    // the day. One second more must roll over both the day and the year.
    const DateTime leap = DateTime::FromCivil(2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.DayOfYear(), 366);
    EXPECT_EQ(leap.AddSeconds(1).DayOfYear(), 1);
    EXPECT_EQ(leap.AddSeconds(1).Year(), 2025);
    EXPECT_EQ(leap.TimeOfDaySeconds(), 86399);

    // IsWeekend needs no timers, only the service and the clock set by the test.
    TimeSchedule* schedule = Open({});
    now = DateTime::FromCivil(2024, 3, 9);  // a Saturday
    EXPECT_TRUE(schedule->IsWeekend());
    now = DateTime::FromCivil(2024, 3, 11);
    EXPECT_FALSE(schedule->IsWeekend());
}

}  // namespace
