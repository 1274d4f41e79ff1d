// The reward fly effect: its callbacks in order and in real time, the shared blocker, and an
// effect whose icons or routine die half-way.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/ILiveContent.h"
#include "screens/ItemMove.h"
#include "tests/screens/WheelFixture.h"

namespace {

// The callbacks capture this recorder by address, so it must stay in place and outlive every
// effect it was given to. The two times start at -1, which no callback has written yet.
struct Recorder {
    std::vector<std::string> events;
    float allAt = -1;
    float closeAt = -1;
    FxClaimItem::Callback Each() {
        return [this] { events.push_back("each"); };
    }
    FxClaimItem::Callback All() {
        return [this] {
            events.push_back("all");
            // Unscaled time keeps running at time scale 0, so the gap to the close can be measured
            // while the game is paused.
            allAt = engine::Time::unscaledTime();
        };
    }
    FxClaimItem::Callback Close() {
        return [this] {
            events.push_back("close");
            closeAt = engine::Time::unscaledTime();
        };
    }
};

// The complete order for four icons, shared by the undisturbed flight and the one cut short by a
// clean-up.
const std::vector<std::string> kFourIcons{"each", "each", "each", "each", "all", "close"};

class FxClaimItemTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        MakeWorld();
    }
    void Fly(Recorder& r, int count) {
        service->ItemMove(ItemID::Gold, count, {0, 0, 0}, {100, 400, 0}, 0.0f, r.Each(), r.All(), r.Close());
    }
};

class FxClaimItemTimeScale : public FxClaimItemTest, public ::testing::WithParamInterface<float> {};

TEST_P(FxClaimItemTimeScale, FourIconsLandThenAllThenCloseHalfASecondLater) {
    engine::Time::SetTimeScale(GetParam());
    Recorder r;
    Fly(r, 4);
    EXPECT_TRUE(Blocked());
    // One leaves every 0.2 s and flies 1 s: the last lands at 1.6 s.
    Seconds(1.5);
    // Icons leaving at 0, 0.2 and 0.4 s have landed by 1.4 s; the fourth is still in the air.
    EXPECT_EQ(r.events, std::vector<std::string>(3, "each"));
    // Now 1.8 s: after the last landing at 1.6 s, but before the close due at 2.1 s.
    Seconds(0.3);
    EXPECT_EQ(r.events, (std::vector<std::string>{"each", "each", "each", "each", "all"}));
    EXPECT_TRUE(Blocked());
    Seconds(0.6);
    EXPECT_EQ(r.events, kFourIcons);
    // Both times are read when a frame runs the callbacks, so the gap may be off by one frame
    // step.
    EXPECT_NEAR(r.closeAt - r.allAt, 0.5f, kDt + 1e-4);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(service->lockCount, 0);
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<ItemMove>(), 0) << "every icon is back in its pool";
}

INSTANTIATE_TEST_SUITE_P(RunningAndPaused, FxClaimItemTimeScale, ::testing::Values(1.0f, 0.0f));

TEST_F(FxClaimItemTest, NoIconCompletesAtOnceAndClosesLater) {
    Recorder r;
    Fly(r, 0);
    // No frame has run yet, so "all" must come from inside the call itself; only the close waits.
    EXPECT_EQ(r.events, (std::vector<std::string>{"all"}));
    Seconds(0.6);
    EXPECT_EQ(r.events, (std::vector<std::string>{"all", "close"}));
    EXPECT_FALSE(Blocked());
}

TEST_F(FxClaimItemTest, TwoOverlappingEffectsHoldTheBlockerUntilTheSecondEnds) {
    Recorder first, second;
    Fly(first, 1);
    Seconds(0.5);
    Fly(second, 3);
    // The count holds one lock per running effect, and the blocker stays up until it is back at
    // zero.
    EXPECT_EQ(service->lockCount, 2);
    // The first ends at about 1.5 s, the second at about 2.9 s.
    Seconds(1.3);
    ASSERT_EQ(first.events, (std::vector<std::string>{"each", "all", "close"}));
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(service->lockCount, 1);
    Seconds(1.3);
    EXPECT_EQ(second.events, (std::vector<std::string>{"each", "each", "each", "all", "close"}));
    EXPECT_FALSE(Blocked());
}

TEST_F(FxClaimItemTest, TheBlockerTakesEveryTapWhileAnEffectRuns) {
    engine::Canvas* screen = UiKit::ScreenCanvas("Screen", 10);
    engine::Button* button = UiKit::Button("Buy", screen->transform(), "", "BUY", {0, 0}, {400, 200});
    int clicks = 0;
    engine::Subscription counting = button->onClick.AddListener([&clicks] { ++clicks; });
    Recorder r;
    Fly(r, 2);
    input.Tap(540, 960);
    Frames(3);
    EXPECT_EQ(clicks, 0);
    // Two icons land by 1.2 s and the effect closes at 1.7 s, well inside this wait.
    Seconds(2.5);
    ASSERT_FALSE(Blocked());
    // The same point now reaches the button, which proves that the first tap was stopped by the
    // blocker and did not simply miss.
    input.Tap(540, 960);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FxClaimItemTest, IconsKilledByACleanUpStillEndTheEffect) {
    Recorder r;
    Fly(r, 4);
    // At this moment three icons are in flight and the fourth has not left.
    Seconds(0.5);
    // The level's clean-up returns every pooled object, icons in flight included.
    Kestor::GameCore::ILiveContent::KillEverything();
    Seconds(2.0);
    // A killed icon still counts as landed; otherwise "all" would never come and the blocker would
    // stay.
    EXPECT_EQ(r.events, kFourIcons);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(service->lockCount, 0);
}

TEST_F(FxClaimItemTest, AServiceDeactivatedMidFlightLetsTheBlockerGo) {
    Recorder r;
    Fly(r, 4);
    Seconds(0.5);
    service->gameObject()->SetActive(false);
    // Checked before any frame runs: deactivating the service must release the lock itself, as its
    // routine gets no further turn.
    EXPECT_EQ(service->lockCount, 0);
    service->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Blocked());
    // A new effect takes and gives back the blocker as usual.
    Recorder next;
    Fly(next, 1);
    EXPECT_TRUE(Blocked());
    Seconds(1.7);
    EXPECT_EQ(next.events, (std::vector<std::string>{"each", "all", "close"}));
    EXPECT_FALSE(Blocked());
}

}  // namespace
