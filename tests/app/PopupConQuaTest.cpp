// The gift box in the loaded game scene after a lost level: its amount in full digits, a watched
// video paying the gift in as many equal parts as its factor (the whole sum the player's before the
// coins fly) and taking both gift buttons away, and a missing video or a plain close paying nothing
// and leaving the gift where it was.
#include <string>
#include <vector>

#include "board/GameManager.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/NumberUtils.h"
#include "screens/PopupConQua.h"
#include "tests/app/GameSceneAppFixture.h"

namespace app_test {
namespace {

class PopupConQuaTest : public GameSceneAppTest {
protected:
    void TearDown() override {
        GameManager::isWinning = true;
        GameSceneAppTest::TearDown();
    }
    // The scene after a lost level at `level`, its gift drawn again with the factor `factor`.
    void LoseAndDraw(int level, int factor) {
        User::Instance().Set(ItemID::PlayingLevel, level);
        GameManager::isWinning = false;
        LoadGameScene();
        for (uint64_t seed = 1; seed < 1000; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(2, 5) != factor) continue;
            engine::Random::InitState(seed);
            screen->QuaBay();
            return;
        }
        ADD_FAILURE() << "no seed draws " << factor;
    }
    engine::Button* ShownGift() const {
        for (engine::Button* b : {screen->conQuaLeft.get(), screen->conQuaRight.get()})
            if (b && b->gameObject()->activeSelf()) return b;
        return nullptr;
    }
    bool GiftShown() const { return ShownGift() != nullptr; }
    PopupConQua* OpenGift() {
        engine::Button* gift = ShownGift();
        EXPECT_NE(gift, nullptr) << "a lost level offers a gift";
        if (!gift) return nullptr;
        gift->onClick.Invoke();
        Frames(30, kDt);
        EXPECT_TRUE(IsOpen());
        return popups->GetPopup<PopupConQua>(PopupID::PopupConQua);
    }
    bool IsOpen() const { return popups->IsPopupActive(PopupID::PopupConQua); }
    static int Gold() { return User::Instance()[ItemID::Gold]; }
    std::string GoldText() const { return screen->txtGold->text(); }
};

struct GiftCase {
    const char* name;
    int level;
    int factor;
    const char* text;
    int part;
};

class GiftPayoutTest : public PopupConQuaTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftPayoutTest, AWatchedVideoPaysTheGiftInEqualPartsAndTakesTheButtonsAway) {
    const GiftCase& c = GetParam();
    UseVideos("complete");
    LoseAndDraw(c.level, c.factor);
    PopupConQua* p = OpenGift();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->goldTxt->text(), c.text);
    const int before = Gold();
    p->btnClaim->onClick.Invoke();
    int frames = 0;
    while (Gold() == before && frames++ < 300) Frames(1, kDt);
    const int gift = c.part * c.factor;
    EXPECT_EQ(Gold(), before + gift) << "the whole gift before the first coin lands";
    EXPECT_EQ(GoldText(), NumberUtils::ToKMB(before)) << "the counter rises as they land";
    std::vector<std::string> shown{GoldText()};
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1, kDt);
        if (GoldText() != shown.back()) shown.push_back(GoldText());
    }
    std::vector<std::string> expected;
    for (int k = 0; k <= c.factor; ++k) expected.push_back(NumberUtils::ToKMB(before + k * c.part));
    EXPECT_EQ(shown, expected) << c.factor - 1 << " coins of " << c.part << " and a last part";
    EXPECT_EQ(Gold(), before + gift) << "paid once";
    EXPECT_FALSE(IsOpen()) << "it closes after the payout";
    EXPECT_FALSE(GiftShown()) << "the gift is over for this level";
}

// The gift is (level x 200 + 1000) x factor.
INSTANTIATE_TEST_SUITE_P(Gifts, GiftPayoutTest,
                         ::testing::Values(GiftCase{"Level0Factor3", 0, 3, "+ 3000", 1000},
                                           GiftCase{"Level0Factor2", 0, 2, "+ 2000", 1000},
                                           GiftCase{"Level60Factor4", 60, 4, "+ 52000", 13000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupConQuaTest, NoVideoOrAPlainClosePaysNothingAndLeavesTheGift) {
    UseVideos("");
    LoseAndDraw(0, 3);
    const int before = Gold();
    PopupConQua* p = OpenGift();
    ASSERT_NE(p, nullptr);
    p->btnClaim->onClick.Invoke();
    Frames(30, kDt);
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupNotice));
    EXPECT_TRUE(IsOpen()) << "the offer stays";
    EXPECT_EQ(Gold(), before);
    popups->CloseCurrentPopup();
    Frames(60, kDt);
    ASSERT_TRUE(IsOpen());
    p->btnClose->onClick.Invoke();
    Frames(60, kDt);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(GiftShown()) << "it may be opened again";
}

}  // namespace
}  // namespace app_test
