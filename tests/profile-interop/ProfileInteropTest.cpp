// The profile and the timers as .NET's BinaryFormatter (mono) reads and writes them: our files read
// in mono into the same values, and mono's files read in ours into the same values.
// ProfileInterop.cs builds the same samples under the same case names.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ProfileLevel.h"
#include "data/ScheduleTask.h"
#include "data/User.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/nrbf/Serializer.h"
#include "framework/GameEvent.h"
#include "framework/VibrateManager.h"
#include "tests/support/MonoDriver.h"

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

namespace {

using Timers = std::vector<std::shared_ptr<ScheduleTask>>;

using mono_test::ReadBytes;
using mono_test::WriteBytes;

// The new profile, compared in three places: written by us and checked by mono, written by mono
// and read by us, and matched against the file a first start leaves on disk. A change to the
// defaults that User writes therefore needs the same change here and in the C# sample. heroes gets
// one entry per id of heroIDs, in the same order.
UserData Fresh() {
    UserData u;
    u.items = {{ItemID::Gold, 512}};
    u.heroIDs = UserData::MergeOrderHeroIDs();
    for (ItemID id : u.heroIDs) u.heroes.emplace_back(id);
    u.usingHero = ItemID::A;
    // quanIDs and quanSlots run in parallel, entry i of one belonging to entry i of the other: H
    // at (4, 0), A at (2, 2) and H at (0, 0). Keep both lists the same length.
    u.doiHinh.quanIDs = {ItemID::H, ItemID::A, ItemID::H};
    u.doiHinh.quanSlots = {int2(4, 0), int2(2, 2), int2(0, 0)};
    u._usingSkill = ItemID::Skill_None;
    // One skill per table row, in table order. Played picks a skill by index, so reordering the
    // table changes which skill it edits.
    for (const SkillInfo& row : SkillTable::dictSkillsInfo) u.skills.emplace_back(row.skill);
    return u;
}

// Starts from Fresh and overwrites fields with other values, so a field that either side drops or
// swaps shows up as a difference. A field left as in Fresh is covered only with its default.
UserData Played() {
    UserData u = Fresh();
    // The assignment replaces the items from Fresh instead of adding to them, so Gold is 1234 here
    // and the earlier 512 is gone.
    u.items = {{ItemID::Music, 1},        {ItemID::Sound, 0},   {ItemID::Vibrate, 1},
               {ItemID::PlayingLevel, 7}, {ItemID::Gold, 1234}, {ItemID::CAB, 1}};
    // A reference into the vector: it stays valid because no hero is added after this point.
    UserHero& a = u.heroes[0];
    a.level = 3;
    a.curMaxLevel = 10;
    a.upStarCount = 1;
    a.enemyLevelUpCount = 2;
    u.heroes[2].unlocked = true;
    u.heroes[2].videoUnlock = 2;
    u.deadHeroID = {{ItemID::A, int2(2, 2)}, {ItemID::H, int2(0, 1)}};
    u.deadHeroPos = {int2(1, 1)};
    u.tutCompleted = true;
    u.usingHero = ItemID::C;
    u.map = 1;
    u.winCountMap = {{0, 3}, {1, 1}};
    // The fourth unit goes into both parallel lists: C at (1, 2).
    u.doiHinh.quanIDs.push_back(ItemID::C);
    u.doiHinh.quanSlots.emplace_back(1, 2);
    u.sessionCount = 5;
    u.completedTutID = {5};
    u._goldBuyMeele = 416;
    u._mapIndex = 1;
    u._spriteBossIndex = 2;
    u.thuaSlotMeeleAds = 1;
    u.isWatchAdsBuyUnit = true;
    u._usingSkill = ItemID::CAB;
    // The second row of SkillTable::dictSkillsInfo, because Fresh adds the skills in table order.
    // The reference holds as long as skills does not grow below.
    UserSkill& cab = u.skills[1];
    cab.unlocked = true;
    cab.oneTimeUnlock = true;
    cab.adsWatched = 1;
    cab.currentLevel = 4;
    cab.goldUpgrade = 1600;
    cab.skillNext = 2;
    u.nextSkill = 2;
    u.isOpenPopupCard = true;
    return u;
}

// Four separate tasks, none shared between entries. usedPeriodCount is not set, so it travels with
// its default, yet SameTimers compares it too. The order counts, both for SameTimers and for the
// byte comparison in BothWays.
Timers SampleTimers() {
    auto task = [](ScheduleID id, int64_t start, bool started, double online) {
        auto t = std::make_shared<ScheduleTask>();
        t->id = id;
        t->startTime = start;
        t->started = started;
        t->onlineSeconds = online;
        return t;
    };
    return {task(ScheduleID::DailyReward, 638396640000000000, false, 0),
            task(ScheduleID::AdsWatchToday, 638400240000000000, true, 0),
            task(ScheduleID::AdsWatchDelay, 638400243000000000, true, 60.25),
            task(ScheduleID::x2SpeedTimer, 638400246000000000, true, 899.5)};
}

// Compares what the pointers point to. A plain == on the two vectors would compare addresses, and
// tasks that were just read back are new objects, so it would fail even for equal values.
bool SameTimers(const Timers& a, const Timers& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i]) return a[i] == b[i];
        // The seconds are compared exactly, with no tolerance: a double is stored by its bits, so
        // 60.25 has to come back as 60.25.
        if (a[i]->id != b[i]->id || a[i]->startTime != b[i]->startTime || a[i]->started != b[i]->started ||
            a[i]->usedPeriodCount != b[i]->usedPeriodCount || a[i]->onlineSeconds != b[i]->onlineSeconds)
            return false;
    }
    return true;
}

class ProfileInterop : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here returns from SetUp before dir is set and keeps the test body from running,
        // but TearDown still runs.
        if (std::string(ROWFALL_MONO).empty() || !fs::exists(ROWFALL_PROFILE_INTEROP)) {
            GTEST_SKIP() << "mono and mcs are not installed: the save records are not tested against .NET's "
                            "BinaryFormatter (apt-get install mono-runtime mono-mcs)";
        }
        dir = mono_test::MakeScratchDir("profile-interop",
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // dir is still empty when SetUp skipped, and then there is no folder to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Exit status of `mono ProfileInterop.exe VERB CASE FILE`; what it printed goes to output.
    int Run(const std::string& verb, const std::string& name, const fs::path& file, std::string& output) {
        return mono_test::RunDriver(ROWFALL_MONO, ROWFALL_PROFILE_INTEROP, verb, name, file,
                                    dir / "driver.log", output);
    }

    // Ours read in mono, and mono's read in ours.
    template <class T, class Same>
    void BothWays(const std::string& name, const T& value, Same same) {
        // Puts the case name into the message of every failure below, since one test may run
        // several cases through this helper.
        SCOPED_TRACE(name);
        std::string output;
        const fs::path ours = dir / (name + "-ours.bin");
        WriteBytes(ours, nrbf::Serialize(value));
        // Only an EXPECT, so when mono refuses our file the other direction is still tried and
        // both results are reported.
        EXPECT_EQ(Run("check", name, ours, output), 0) << output;

        const fs::path theirs = dir / (name + "-mono.bin");
        // An ASSERT, because without mono's file there is nothing to read below. It leaves this
        // helper only: the calling test goes on with its next case.
        ASSERT_EQ(Run("write", name, theirs, output), 0) << output;
        const std::vector<uint8_t> mono = ReadBytes(theirs);
        const std::optional<T> back = nrbf::Deserialize<T>(mono);
        ASSERT_TRUE(back.has_value());
        // The caller supplies the comparison, since == does not compare timers by value.
        EXPECT_TRUE(same(*back, value));
        // Laid out as .NET lays it out, type descriptions reused and all.
        EXPECT_EQ(ReadBytes(ours), mono);
    }

    // Scratch folder of the running test, holding both streams and the driver's log. Empty until
    // SetUp has made it.
    fs::path dir;
};

TEST_F(ProfileInterop, ProfilesMatchDotNet) {
    const auto equal = [](const UserData& a, const UserData& b) { return a == b; };
    BothWays("fresh", Fresh(), equal);
    BothWays("played", Played(), equal);
}

TEST_F(ProfileInterop, TimersMatchDotNet) {
    BothWays("timers", SampleTimers(), SameTimers);
}

// The file a first start really writes reads in .NET as the new profile.
TEST_F(ProfileInterop, TheFirstStartFileReadsInDotNet) {
    // The data path has to be set before Init, as that is where the profile file goes. Everything
    // the start touched is then put back: the user, the event listeners, the level source, the
    // vibration setting and the path. Without that, a later test in this process would meet
    // leftovers and a path to a deleted folder. The file itself stays until TearDown, so the
    // checks below reach it through dir.
    engine::Engine::Reset();
    engine::Application::SetPersistentDataPath(dir);
    User::ResetInstance();
    User::Instance().Init();
    User::ResetInstance();
    GameEvent::ClearDelegates();
    ProfileLevel::SetSource({});
    VibrateManager::vibrationSetting = {};
    engine::Application::SetPersistentDataPath({});
    engine::Engine::Reset();

    std::string output;
    // The same "fresh" case that Fresh() is checked against, so the profile a start really writes
    // and the sample built by hand are held to one C# value.
    EXPECT_EQ(Run("check", "fresh", dir / User::UserDataPath, output), 0) << output;
    // Byte for byte what .NET writes for the same profile.
    ASSERT_EQ(Run("write", "fresh", dir / "fresh-mono.bin", output), 0) << output;
    EXPECT_EQ(ReadBytes(dir / User::UserDataPath), ReadBytes(dir / "fresh-mono.bin"));
}

}  // namespace
