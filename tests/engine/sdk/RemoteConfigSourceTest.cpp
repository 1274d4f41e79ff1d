/*
 * Exercises a scripted remote config source in which a fetch runs on a worker thread and its
 * values stay hidden until Activate is called. The usual path is defaults, service values,
 * FetchAsync, WaitForFetch, Activate, then typed reads. One parameterised suite runs every listed
 * fetch outcome and checks what the completion sees; another checks how a stored JSON value
 * converts to each read type. The remaining tests cover cancellation, a throwing completion and
 * loading service values from a file.
 */
#include "engine/sdk/RemoteConfigSource.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// One scripted outcome with everything the completion and the later read should observe. A task
// that is neither cancelled nor faulted does not imply success: Pending and Throws look that way
// too, yet bring no values.
struct OutcomeCase {
    const char* name;
    FetchOutcome outcome;
    bool cancelled;
    bool faulted;
    std::optional<LastFetchStatus> status;  // none: reading the status throws
    FetchFailureReason reason;
    bool valuesArrive;  // the service's value is read after Activate
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class RemoteConfigSourceTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RemoteConfigSourceTest, FetchOutcome) {
    const OutcomeCase& c = GetParam();
    RemoteConfigSource remote;
    // The same key has 10 as its default and 25 from the service, so the final read tells which
    // side won.
    remote.SetDefaults({{"time_show_inter", 10}});
    remote.SetServiceValues({{"time_show_inter", 25}});
    // No delay, and a throttle period of 120 seconds, which matters in the Throttled case only.
    remote.Script(c.outcome, 0, 120);
    std::optional<FetchTask> seen;
    std::optional<RemoteConfigInfo> info;
    bool threw = false;
    std::thread::id ranOn;
    // These locals are written on the worker through references. They are read only after
    // WaitForFetch, which makes the plain variables usable without a lock.
    ASSERT_TRUE(remote.FetchAsync(0s, [&](const FetchTask& task) {
        ranOn = std::this_thread::get_id();
        seen = task;
        // The error is caught inside the completion so that the Throws case still reaches Activate
        // and is judged by the flag.
        try {
            info = remote.info();
        } catch (const RemoteConfigError&) {
            threw = true;
        }
        // Activate is called for every outcome, successful or not; after a failed fetch it must
        // leave the default of 10 in place.
        remote.Activate();
    }));
    remote.WaitForFetch();
    EXPECT_NE(ranOn, std::this_thread::get_id()) << "the completion runs on a worker";
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->cancelled, c.cancelled);
    EXPECT_EQ(seen->faulted, c.faulted);
    EXPECT_EQ(threw, !c.status.has_value());
    if (c.status) {
        ASSERT_TRUE(info);
        EXPECT_EQ(info->lastFetchStatus, *c.status);
        EXPECT_EQ(info->lastFetchFailureReason, c.reason);
        if (c.outcome == FetchOutcome::Throttled) {
            // The 120 s throttle began slightly earlier, so at least 100 s must remain; the gap of
            // 20 s absorbs a slow test machine.
            EXPECT_GE(info->throttledEndTime - std::chrono::system_clock::now(), 100s);
        }
        if (c.outcome == FetchOutcome::Success) {
            // A default time_point is the clock's epoch, so any other value shows that the fetch
            // time was filled in.
            EXPECT_NE(info->fetchTime, std::chrono::system_clock::time_point{});
        }
    }
    EXPECT_EQ(remote.GetLong("time_show_inter"), c.valuesArrive ? 25 : 10);
}

// The lambda names each case after its outcome, so a failing run shows the outcome in the test
// name and not an index.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteConfigSourceTest,
    ::testing::Values(OutcomeCase{"Success", FetchOutcome::Success, false, false, LastFetchStatus::Success,
                                  FetchFailureReason::None, true},
                      OutcomeCase{"Throttled", FetchOutcome::Throttled, false, true, LastFetchStatus::Failure,
                                  FetchFailureReason::Throttled, false},
                      OutcomeCase{"Failure", FetchOutcome::Failure, false, true, LastFetchStatus::Failure,
                                  FetchFailureReason::Error, false},
                      OutcomeCase{"Cancelled", FetchOutcome::Cancelled, true, false,
                                  LastFetchStatus::NoFetchYet, FetchFailureReason::None, false},
                      OutcomeCase{"Pending", FetchOutcome::Pending, false, false, LastFetchStatus::Pending,
                                  FetchFailureReason::None, false},
                      OutcomeCase{"Throws", FetchOutcome::Throws, false, false, std::nullopt,
                                  FetchFailureReason::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigReadTest, FetchedValuesWaitForActivation) {
    RemoteConfigSource remote;
    remote.SetDefaults({{"show_skill", true}});
    remote.SetServiceValues({{"show_skill", false}, {"only_remote", "x"}});
    // An empty completion is accepted; the values are fetched but nothing activates them yet.
    remote.FetchAsync(0s, {});
    remote.WaitForFetch();
    EXPECT_EQ(remote.GetBool("show_skill"), true);
    // The key exists only on the service side, so before activation it reads as absent, while
    // show_skill still gives its default.
    EXPECT_EQ(remote.GetString("only_remote"), std::nullopt);
    remote.Activate();
    EXPECT_EQ(remote.GetBool("show_skill"), false);
    EXPECT_EQ(remote.GetString("only_remote"), "x");
}

// One stored value and the result expected from each typed getter; nullopt means the value does
// not convert to that type.
struct ReadCase {
    const char* name;
    nlohmann::json value;
    std::optional<int64_t> asLong;
    std::optional<double> asDouble;
    std::optional<std::string> asString;
    std::optional<bool> asBool;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class RemoteConfigTypedReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RemoteConfigTypedReadTest, ReadsOrFails) {
    const ReadCase& c = GetParam();
    RemoteConfigSource remote;
    remote.SetDefaults({{"k", c.value}});
    EXPECT_EQ(remote.GetLong("k"), c.asLong);
    EXPECT_EQ(remote.GetDouble("k"), c.asDouble);
    EXPECT_EQ(remote.GetString("k"), c.asString);
    EXPECT_EQ(remote.GetBool("k"), c.asBool);
    // A key that was never set gives nullopt, the same answer as a value that cannot be converted.
    EXPECT_EQ(remote.GetLong("missing"), std::nullopt);
}

// Conversions are strict. 2.5 is not cut to 2 for GetLong, and "2,4" is no number at all, not 2.
// Numeric text such as "-7" reads as a number. As a bool, 1 is true but 12 is refused, and a
// stored bool does not turn into 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigTypedReadTest,
    ::testing::Values(ReadCase{"Integer", 12, 12, 12.0, "12", std::nullopt},
                      ReadCase{"One", 1, 1, 1.0, "1", true},
                      ReadCase{"Fraction", 2.5, std::nullopt, 2.5, "2.5", std::nullopt},
                      ReadCase{"NumberText", "-7", -7, -7.0, "-7", std::nullopt},
                      ReadCase{"WordText", "2,4", std::nullopt, std::nullopt, "2,4", std::nullopt},
                      ReadCase{"BoolText", "true", std::nullopt, std::nullopt, "true", true},
                      ReadCase{"Bool", false, std::nullopt, std::nullopt, "false", false},
                      ReadCase{"Empty", "", std::nullopt, std::nullopt, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfigFetchTest, DelayedFetchIsCancelledWhenTheSourceGoesAway) {
    // Declared outside the block so that it outlives the source, and atomic because the completion
    // may run on another thread.
    std::atomic<bool> cancelled{false};
    {
        RemoteConfigSource remote;
        // An hour's delay ensures the fetch is still waiting when the source is destroyed.
        // Destruction must cut the wait short and deliver the cancelled completion before it
        // returns, since the flag is checked straight after the block.
        remote.Script(FetchOutcome::Success, 3600);
        remote.FetchAsync(0s, [&](const FetchTask& task) { cancelled = task.cancelled; });
        EXPECT_FALSE(remote.FetchAsync(0s, {})) << "one fetch at a time";
    }
    EXPECT_TRUE(cancelled);
}

TEST(RemoteConfigFetchTest, ThrowingCompletionIsLoggedAndEndsTheFetch) {
    LogCapture capture;
    RemoteConfigSource remote;
    // An exception leaving a thread's function would end the process, so the source has to catch
    // it. It must also clear its busy state, or the next FetchAsync would return false.
    remote.FetchAsync(0s, [](const FetchTask&) { throw std::runtime_error("boom"); });
    remote.WaitForFetch();
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_TRUE(remote.FetchAsync(0s, {})) << "a new fetch may start";
    remote.WaitForFetch();
}

TEST(RemoteConfigFetchTest, ServiceValuesComeFromAJsonFile) {
    const auto file =
        std::filesystem::temp_directory_path() / ("rowfall-remote-" + std::to_string(::getpid()) + ".json");
    { std::ofstream(file) << R"({"wave_show_inter": "2,4", "wait_aoa": 3})"; }
    RemoteConfigSource remote;
    remote.LoadServiceValues(file);
    remote.FetchAsync(0s, {});
    remote.WaitForFetch();
    remote.Activate();
    std::filesystem::remove(file);
    EXPECT_EQ(remote.GetString("wave_show_inter"), "2,4");
    EXPECT_EQ(remote.GetLong("wait_aoa"), 3);
}

}  // namespace
}  // namespace engine
