// The floating text: it reaches its point before it fades, then goes back to its pool; a paused
// game holds it.
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "screens/TextItem.h"
#include "tests/screens/WheelFixture.h"

namespace {

// Puts one text from the pool on an overlay canvas, 800 units below the point it will be sent to.
// The tests call SetData and then let time pass.
class TextItemTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        MakeWorld();
        canvas = UiKit::ScreenCanvas("Overlay", 10);
        // The pool hands out a general type, so the cast checks that the identifier really gives a
        // TextItem; a wrong one stops the test here.
        item = dynamic_cast<TextItem*>(Kestor::GameCore::ContentPoolable::Emit(ItemID::textItem));
        ASSERT_NE(item, nullptr);
        item->transform()->SetParent(canvas->transform(), false);
        // The position is set after the parent, so the move to the canvas cannot shift the
        // starting point.
        item->transform()->SetPosition(kFrom);
    }
    float Alpha() const { return item->txt->color().a; }
    float Distance() const { return glm::length(item->transform()->position() - kTo); }

    const glm::vec3 kFrom{540, 600, 0};
    const glm::vec3 kTo{540, 1400, 0};
    engine::Canvas* canvas = nullptr;
    TextItem* item = nullptr;
};

TEST_F(TextItemTest, FadesOnlyAfterReachingItsPointThenReturnsToItsPool) {
    item->SetData("Unlock at level 5", kTo);
    EXPECT_EQ(item->txt->text(), "Unlock at level 5");
    // The readings fall at 0.2 s on the way, 0.35 s at the point, 0.6 s half faded and 1.0 s
    // finished.
    Seconds(0.2);
    EXPECT_GT(Distance(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "no fade on the way";
    Seconds(0.15);
    EXPECT_LT(Distance(), 1e-3f);
    Seconds(0.25);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Distance(), 1e-3f);
    Seconds(0.4);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    // Being switched off is not enough: the item must also be unregistered, or it would not be
    // free for reuse.
    EXPECT_FALSE(item->IsRegistered());
}

TEST_F(TextItemTest, StandsStillWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    item->SetData("Locked", kTo);
    Seconds(2.0);
    EXPECT_LT(glm::length(item->transform()->position() - kFrom), 1e-3f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(item->IsRegistered());
    // With time running again the same flight and fade go through to the end, so the pause delayed
    // them and did not cancel them.
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.0);
    EXPECT_FALSE(item->IsRegistered());
}

}  // namespace
