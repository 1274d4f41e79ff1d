/*
 * Checks that analytics and attribution calls become one JSON object per line in a file, in call
 * order, and can be read back from memory as well. The fixture hands out a folder path built from
 * the test's name and the process id, so tests running side by side do not share files. The engine
 * is reset around every test because the dependency check delivers its answer through engine
 * frames, not inside the call.
 */
#include "engine/sdk/AnalyticsSink.h"

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/sdk/AttributionSink.h"

namespace engine {
namespace {

// A fresh folder per test, removed afterwards.
class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // The path is only chosen and cleared here, never created, so a sink has to make the
        // missing parent folder itself before its first line can land.
        dir = std::filesystem::temp_directory_path() /
              ("rowfall-analytics-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Engine::Reset();
    }
    // A file that cannot be opened gives an empty list, so a sink that wrote nothing shows up as a
    // mismatch in the comparison and not as an error here.
    std::vector<std::string> Lines(const std::filesystem::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(AnalyticsSinkTest, EventsAreAppendedAsJsonLinesAndKeptInMemory) {
    const auto file = dir / "analytics.jsonl";
    AnalyticsSink sink(file);
    sink.SetUserId("3f2a");
    sink.SetUserProperty("level_reach", "4");
    // An integer goes in, yet the expected line reads 1800.0, because the timeout is recorded as a
    // floating-point number of seconds.
    sink.SetSessionTimeout(1800);
    // The parameter type decides the JSON type: int64_t stays an integer (75, not 75.0) and a
    // double stays a float, which the type checks further down confirm.
    sink.LogEvent("level_win", {{"level", int64_t{4}}, {"time", int64_t{75}}});
    sink.LogEvent("ad_Impression", {{"ad_platform", std::string("house")}, {"value", 0.25}});
    sink.LogEvent("tutorial_complete");
    const std::vector<std::string> expected = {
        R"({"type":"user_id","id":"3f2a"})",
        R"({"type":"user_property","name":"level_reach","value":"4"})",
        R"({"type":"session_timeout","seconds":1800.0})",
        R"({"type":"event","name":"level_win","params":{"level":4,"time":75}})",
        R"({"type":"event","name":"ad_Impression","params":{"ad_platform":"house","value":0.25}})",
        R"({"type":"event","name":"tutorial_complete","params":{}})",
    };
    EXPECT_EQ(Lines(file), expected);
    ASSERT_EQ(sink.records().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sink.records()[i].dump(), expected[i]);
    ASSERT_EQ(sink.events("level_win").size(), 1u);
    EXPECT_TRUE(sink.events("level_win")[0]["params"]["time"].is_number_integer());
    EXPECT_TRUE(sink.events("ad_Impression")[0]["params"]["value"].is_number_float());

    // The first sink is still alive at this point, so the second must open the file for appending;
    // truncating it would leave 1 line where 7 are expected.
    AnalyticsSink later(file);  // a later launch adds to the same file
    later.LogEvent("level_start", {{"level", int64_t{5}}});
    EXPECT_EQ(Lines(file).size(), expected.size() + 1);
}

TEST_F(AnalyticsSinkTest, CollectionOffDropsEventsAndProperties) {
    AnalyticsSink sink(dir / "a.jsonl");
    sink.SetCollectionEnabled(false);
    sink.LogEvent("level_start", {{"level", int64_t{1}}});
    sink.SetUserProperty("days_playing", "2");
    // The user id is dropped like the event and the property; if it were kept, the file would hold
    // more than three lines.
    sink.SetUserId("x");
    sink.SetCollectionEnabled(true);
    sink.LogEvent("level_start", {{"level", int64_t{2}}});
    ASSERT_EQ(sink.events("level_start").size(), 1u);
    EXPECT_EQ(sink.events("level_start")[0]["params"]["level"], 2);
    EXPECT_EQ(Lines(dir / "a.jsonl").size(), 3u);  // off, on, the event
}

TEST_F(AnalyticsSinkTest, DependencyCheckAnswersFromTheFrameLoop) {
    std::optional<AnalyticsDependencyStatus> status;
    AnalyticsSink::CheckAndFixDependencies([&](AnalyticsDependencyStatus s) { status = s; });
    // The callback must not run inside the call. Two frames are then stepped before the answer is
    // expected.
    EXPECT_FALSE(status);
    Engine::Step(0.02);
    Engine::Step(0.02);
    EXPECT_EQ(status, AnalyticsDependencyStatus::Available);
}

TEST_F(AnalyticsSinkTest, AttributionEventsAreAppendedByName) {
    AttributionSink sink(dir / "attribution.jsonl");
    sink.TrackEvent("rewarded_video_show");
    sink.TrackEvent("Interstitial_show");
    EXPECT_EQ(sink.events(), (std::vector<std::string>{"rewarded_video_show", "Interstitial_show"}));
    EXPECT_EQ(
        Lines(dir / "attribution.jsonl"),
        (std::vector<std::string>{R"({"event":"rewarded_video_show"})", R"({"event":"Interstitial_show"})"}));
}

}  // namespace
}  // namespace engine
