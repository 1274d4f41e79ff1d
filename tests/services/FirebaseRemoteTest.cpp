// Remote values: defaults until this launch's fetch has succeeded and been activated, the fetch's
// outcomes, and the wave list.
#include "services/FirebaseRemote.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/ParamName.h"

namespace {

using engine::FetchOutcome;

// Runs the remote values through scripted fetches and reads them back from the getters.
// FirebaseRemote is a single shared instance, so it is reset around each test and again wherever
// one test fetches for several rows. Fetched() is the usual path: give the source its values,
// script the outcome, start the fetch and wait for it. The getters must then answer the service's
// values after a success and the defaults after any other outcome.
class FirebaseRemoteTest : public ::testing::Test {
protected:
    void SetUp() override { FirebaseRemote::ResetInstance(); }
    void TearDown() override { FirebaseRemote::ResetInstance(); }

    // The values and the outcome must be in place before the fetch starts, since the worker uses
    // them. Waiting before the return lets callers read the getters without racing it.
    static FirebaseRemote& Fetched(const nlohmann::json& service,
                                   FetchOutcome outcome = FetchOutcome::Success) {
        FirebaseRemote& r = FirebaseRemote::Instance();
        r.source().SetServiceValues(service);
        r.source().Script(outcome);
        r.FetchDataAsync();
        r.source().WaitForFetch();
        return r;
    }

    // Every value differs from its default.
    static nlohmann::json Changed() {
        return {{"level_show_inter", 5},      {"time_show_inter", 25},       {"wait_aoa", 1},
                {"show_skill", false},        {"show_bonus_level", false},   {"check_internet", true},
                {"level_wave_show_inter", 7}, {"wave_show_inter", "1,3"},    {"show_aoa_level", 4},
                {"android_version", "2.1"},   {"android_force_update", true}};
    }
};

// The full set of defaults. A missing wave list is an empty optional, not an empty vector.
void ExpectDefaults(const FirebaseRemote& r) {
    EXPECT_EQ(r.WaitAOA(), 6);
    EXPECT_EQ(r.GetInterFromLevel(), 2);
    EXPECT_FLOAT_EQ(r.GetTimeShowInter(), 10.0f);
    EXPECT_EQ(r.LevelWaveShowInter(), 3);
    EXPECT_EQ(r.GetShowAOALevel(), -1);
    EXPECT_TRUE(r.GetShowSkill());
    EXPECT_TRUE(r.GetShowBonusLevel());
    EXPECT_FALSE(r.GetCheckInternet());
    EXPECT_FALSE(r.GetForceUpdate());
    EXPECT_EQ(r.GetVersion(), "0");
    EXPECT_EQ(r.GetVersionDescription(), "Fix Bug");
    EXPECT_FALSE(r.GetWaveShowInter().has_value());
}

TEST_F(FirebaseRemoteTest, EveryGetterAnswersItsDefaultUntilAFetchSucceeds) {
    FirebaseRemote& r = FirebaseRemote::Instance();
    // Giving the source its values is not enough: no fetch has run, so the getters must not see
    // them.
    r.source().SetServiceValues(Changed());
    EXPECT_FALSE(r.IsInit);
    ExpectDefaults(r);
    // Works on the same instance as r, as there is no reset in between. A failed fetch must leave
    // all the defaults standing.
    Fetched(Changed(), FetchOutcome::Failure);
    ExpectDefaults(r);
}

TEST_F(FirebaseRemoteTest, AfterASuccessTheServiceValuesAnswer) {
    const FirebaseRemote& r = Fetched(Changed());
    EXPECT_EQ(r.GetInterFromLevel(), 5);
    EXPECT_FLOAT_EQ(r.GetTimeShowInter(), 25.0f);
    EXPECT_EQ(r.WaitAOA(), 1);
    EXPECT_FALSE(r.GetShowSkill());
    EXPECT_FALSE(r.GetShowBonusLevel());
    EXPECT_TRUE(r.GetCheckInternet());
    EXPECT_EQ(r.LevelWaveShowInter(), 7);
    EXPECT_EQ(r.GetShowAOALevel(), 4);
    EXPECT_EQ(r.GetVersion(), "2.1");
    EXPECT_TRUE(r.GetForceUpdate());
    EXPECT_EQ(r.GetWaveShowInter(), (std::vector<int>{1, 3}));
    // Keys the service lacks keep their defaults.
    EXPECT_EQ(r.GetVersionDescription(), "Fix Bug");
}

TEST_F(FirebaseRemoteTest, AValueThatCannotBeReadInItsTypeAnswersTheDefault) {
    // Text cannot be read as a number, so "many" gives the default 2 and "x" gives 10.
    const FirebaseRemote& r =
        Fetched({{"level_show_inter", "many"}, {"show_skill", 7}, {"time_show_inter", "x"}});
    EXPECT_EQ(r.GetInterFromLevel(), 2);
    EXPECT_TRUE(r.GetShowSkill());
    EXPECT_FLOAT_EQ(r.GetTimeShowInter(), 10.0f);
}

TEST_F(FirebaseRemoteTest, TheWaveListSplitsAtCommas) {
    // Empty text means no list at all, not a list holding one 0, although an empty piece between
    // two commas does count as 0.
    const std::pair<const char*, std::optional<std::vector<int>>> cases[] = {
        {"2,4", std::vector<int>{2, 4}},
        {"", std::nullopt},
        {"6", std::vector<int>{6}},
        {"1,,3", std::vector<int>{1, 0, 3}},  // an empty piece reads as 0
    };
    for (const auto& [text, waves] : cases) {
        SCOPED_TRACE(text);
        // Without the reset, the values activated for the previous row would still be there.
        FirebaseRemote::ResetInstance();
        EXPECT_EQ(Fetched({{"wave_show_inter", text}}).GetWaveShowInter(), waves);
    }
}

// logLine is only a part of the expected line, so times printed after it may vary.
struct OutcomeCase {
    const char* name;
    FetchOutcome outcome;
    bool isInit;
    const char* logLine;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class FetchOutcomeTest : public FirebaseRemoteTest, public ::testing::WithParamInterface<OutcomeCase> {};

// FetchDone must become true even when the completion throws, or code waiting for it would never
// go on. IsInit tells a success from the rest: with it the getter answers the fetched 9, without
// it the default 2.
TEST_P(FetchOutcomeTest, EveryOutcomeEndsTheFetch) {
    const OutcomeCase& c = GetParam();
    // Created before the fetch, because the outcome is logged while the fetch runs.
    engine::LogCapture log;
    const FirebaseRemote& r = Fetched({{"level_show_inter", 9}}, c.outcome);
    EXPECT_TRUE(r.FetchDone);
    EXPECT_EQ(r.IsInit, c.isInit);
    EXPECT_EQ(r.GetInterFromLevel(), c.isInit ? 9 : 2);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchOutcomeTest,
    ::testing::Values(
        OutcomeCase{"success", FetchOutcome::Success, true, "Remote data loaded and ready (last fetch time"},
        OutcomeCase{"throttled", FetchOutcome::Throttled, false, "Fetch throttled until "},
        OutcomeCase{"failure", FetchOutcome::Failure, false, "Fetch failed for unknown reason"},
        OutcomeCase{"cancelled", FetchOutcome::Cancelled, false, "Fetch canceled."},
        OutcomeCase{"pending", FetchOutcome::Pending, false, "Latest Fetch call still pending."},
        OutcomeCase{"throws", FetchOutcome::Throws, false, "Remote fetch completion failed"}),
    rowfall::test::ParamName());

TEST_F(FirebaseRemoteTest, OnceIsInitIsSeenTheFetchedValuesAreActive) {
    FirebaseRemote& r = FirebaseRemote::Instance();
    r.source().SetServiceValues({{"level_show_inter", 9}});
    // The short delay keeps the fetch running while the loop below is already reading.
    r.source().Script(FetchOutcome::Success, 0.02);
    r.FetchDataAsync();
    // Read from this thread while the worker completes, as the frame loop does.
    while (!r.FetchDone) {
        // IsInit may be raised only after the values are active: a reader that sees it true and
        // still gets the default 2 has caught the wrong order.
        if (r.IsInit) {
            EXPECT_EQ(r.GetInterFromLevel(), 9);
        }
        std::this_thread::yield();
    }
    r.source().WaitForFetch();
    // The loop can end without ever seeing IsInit, so the value is checked once more when the
    // worker has finished.
    EXPECT_EQ(r.GetInterFromLevel(), 9);
}

}  // namespace
