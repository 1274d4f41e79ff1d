// The shared payout of gold that flies to the counter: the profile has the whole sum at once, the
// counter leaves out what still flies (also for two payouts at once), and a flight dropped half-way
// hands its rest to the counter rather than hiding it for good.
#include "engine/core/GameObject.h"
#include "screens/GoldPayout.h"
#include "tests/screens/WheelFixture.h"

namespace {

class GoldPayoutTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        MakeWorld();
    }
    static int Gold() { return User::Instance()[ItemID::Gold]; }
    static int Shown() { return GoldPayout::Shown(Gold()); }
    static void Pay(int parts, int gold, bool* recorded = nullptr) {
        GoldPayout::Request pay;
        pay.parts = GoldPayout::Equal(gold, parts);
        pay.record = [recorded, before = Gold()] {
            EXPECT_EQ(Gold(), before) << "recorded before the gold";
            if (recorded) *recorded = true;
        };
        GoldPayout::Pay(pay);
    }
};

TEST_F(GoldPayoutTest, EqualPartsLeaveTheRemainderUnpaid) {
    const GoldPayout::Parts p = GoldPayout::Equal(1003, 5);
    EXPECT_EQ(p.coins, 4);
    EXPECT_EQ(p.coinValue, 200);
    EXPECT_EQ(p.rest, 200);
    EXPECT_EQ(p.total(), 1000);
    EXPECT_EQ(GoldPayout::Equal(0, 3).total(), 0);
}

TEST_F(GoldPayoutTest, TwoPayoutsAtOnceCountUpToBothSums) {
    const int before = Gold();
    bool recorded = false;
    Pay(5, 1000, &recorded);
    Pay(2, 300);
    EXPECT_TRUE(recorded);
    EXPECT_EQ(Gold(), before + 1300);
    EXPECT_EQ(Shown(), before);
    int last = Shown();
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        EXPECT_GE(Shown(), last) << "the counter never goes back";
        last = Shown();
    }
    EXPECT_EQ(Shown(), before + 1300);
    EXPECT_EQ(GoldPayout::Unshown(), 0);
}

TEST_F(GoldPayoutTest, AFlightDroppedHalfWayGivesItsRestToTheCounter) {
    const int before = Gold();
    Pay(5, 1000);
    Seconds(1.1);
    EXPECT_EQ(Shown(), before + 200);
    engine::GameObject::DestroyImmediate(service->gameObject());
    Frames(2);
    EXPECT_EQ(GoldPayout::Unshown(), 0);
    EXPECT_EQ(Shown(), before + 1000);
    EXPECT_EQ(Gold(), before + 1000);
}

}  // namespace
