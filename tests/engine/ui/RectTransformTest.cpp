/*
 * Checks how anchors, offsets, pivot and size delta turn into world corners, and that hit tests
 * follow the rect as it is transformed and ordered. The layout tests share one centred panel,
 * build a child under it, change the child or the panel, and compare positions worked out by hand
 * from the panel's edges. Corner arrays run bottom-left, top-left, top-right, bottom-right. The
 * raycast tests at the end use a whole canvas on the 1080 x 1920 screen instead, where a rect at
 * (0, 0) is centred on pixel (540, 960).
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Compares with a tolerance because the positions pass through several float transforms; world
// corners are cut to x and y by the callers, so z goes unchecked.
void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class RectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 400 x 300 panel at the world origin, pivot in the centre.
        parent_ = RectTransform::Of(GameObject::Create<RectTransform>("Panel")->transform());
        parent_->SetSizeDelta({400, 300});
    }
    RectTransform* Child(const char* name) {
        return RectTransform::Of(GameObject::Create<RectTransform>(name, parent_)->transform());
    }
    RectTransform* parent_ = nullptr;
};

TEST_F(RectTest, StretchedChildKeepsItsOffsetsFromTheParentEdges) {
    RectTransform* c = Child("Stretched");
    // With anchors on opposite corners the offsets are measured from the panel's edges at x
    // -200..200 and y -150..150. The left is -200 + 10 = -190 and the right 200 - 30 = 170, which
    // gives the width of 360.
    c->SetAnchors({0, 0}, {1, 1});
    c->SetOffsetMin({10, 20});
    c->SetOffsetMax({-30, -40});
    ExpectVec(c->size(), {360, 240});
    ExpectVec(glm::vec2(c->GetWorldCorners()[0]), {-190, -130});
    ExpectVec(glm::vec2(c->GetWorldCorners()[2]), {170, 110});

    // Widening the panel moves its left edge to -300, so the child's left becomes -290 and its
    // width 600 - 40 = 560, while the stored offsets stay as set.
    parent_->SetSizeDelta({600, 300});
    ExpectVec(c->size(), {560, 240});
    ExpectVec(c->offsetMin(), {10, 20});
    ExpectVec(c->offsetMax(), {-30, -40});
    ExpectVec(glm::vec2(c->GetWorldCorners()[0]), {-290, -130});
}

TEST_F(RectTest, CornerAnchoredChildFollowsItsCornerWhenTheParentResizes) {
    RectTransform* c = Child("Badge");
    // Both anchors on one point make the size independent of the panel. The top-right corner is
    // (200, 150), so an anchored position of (-50, -50) gives local (150, 100); after the resize
    // the corner is (300, 250).
    c->SetAnchors({1, 1}, {1, 1});
    c->SetSizeDelta({40, 40});
    c->SetAnchoredPosition({-50, -50});
    ExpectVec(glm::vec2(c->localPosition()), {150, 100});
    parent_->SetSizeDelta({600, 500});
    ExpectVec(glm::vec2(c->localPosition()), {250, 200});
    ExpectVec(c->anchoredPosition(), {-50, -50});
    // Its own pivot moves the rect around the anchored point.
    c->SetPivot({1, 1});
    ExpectVec(glm::vec2(c->GetWorldCorners()[2]), {250, 200});
}

TEST_F(RectTest, ChildCreatedUnderAPivotedParentStartsAtItsAnchors) {
    // The pivot must change before the child is created: the panel then spans 0..400 by 0..300
    // from the origin, so its centre and its pivot are different points.
    parent_->SetPivot({0, 0});
    RectTransform* c = Child("Late");
    ExpectVec(c->anchoredPosition(), {0, 0});
    ExpectVec(glm::vec2(c->position()), {200, 150});  // the panel's centre
}

TEST_F(RectTest, ReparentKeepingTheWorldKeepsTheRectOnScreen) {
    RectTransform* other = RectTransform::Of(GameObject::Create<RectTransform>("Other")->transform());
    other->SetSizeDelta({1000, 1000});
    other->SetLocalPosition({300, 0, 0});
    other->SetLocalScale({2, 2, 1});
    RectTransform* c = Child("Moved");
    // Uneven anchors and a scaled new parent make the offsets hard to preserve: the child has to
    // get new ones under the other parent to keep its corners.
    c->SetAnchors({0, 0}, {1, 0.5f});
    c->SetOffsetMin({10, 10});
    c->SetOffsetMax({-10, -10});
    const auto corners = c->GetWorldCorners();

    c->SetParent(other, true);
    for (int i = 0; i < 4; ++i) ExpectVec(glm::vec2(c->GetWorldCorners()[i]), glm::vec2(corners[i]));
    // ...and back, through a plain Transform pointer, as pools and screens do.
    static_cast<Transform*>(c)->SetParent(parent_, true);
    for (int i = 0; i < 4; ++i) ExpectVec(glm::vec2(c->GetWorldCorners()[i]), glm::vec2(corners[i]));
    // The round trip must also restore the layout values, not just the corners on screen.
    ExpectVec(c->offsetMin(), {10, 10});
}

TEST_F(RectTest, ReparentResettingTheWorldKeepsAnchoredPositionAndSizeDelta) {
    RectTransform* other = RectTransform::Of(GameObject::Create<RectTransform>("Other")->transform());
    other->SetSizeDelta({1000, 800});
    RectTransform* c = Child("Moved");
    c->SetAnchors({0, 0}, {0, 0});
    c->SetSizeDelta({50, 60});
    c->SetAnchoredPosition({70, 80});

    // Without keeping the world position, the same numbers are read against the new parent, whose
    // bottom-left corner is at (-500, -400).
    c->SetParent(other, false);
    ExpectVec(c->anchoredPosition(), {70, 80});
    ExpectVec(c->sizeDelta(), {50, 60});
    ExpectVec(glm::vec2(c->position()), {-500 + 70, -400 + 80});
}

TEST_F(RectTest, InsetFromAnEdgePlacesTheRectAgainstIt) {
    RectTransform* c = Child("Bar");
    // Each call settles one axis and leaves the other alone. Top puts the upper edge at 150 - 10 =
    // 140, and Left puts the left edge at -200 + 20 = -180.
    c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
    ExpectVec(glm::vec2(c->GetWorldCorners()[1]), {-180, 140});  // top-left
    ExpectVec(c->size(), {100, 50});
}

// The shared fixture under this file's own suite name.
class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, RotatedRectIsHitWhereItIsDrawn) {
    Canvas* canvas = MakeCanvas("Canvas");
    // A long arrow turned a quarter: it now stands upright over the centre.
    Image* arrow = MakeImage("Arrow", canvas->transform(), {0, 0}, {400, 40});
    // The turned arrow covers x 520..560 and y 760..1160. The point (720, 960) lay inside it
    // before the turn, so a test against the unrotated rect would wrongly hit there.
    arrow->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(arrow->Raycast({540, 1140}, nullptr));
    EXPECT_FALSE(arrow->Raycast({720, 960}, nullptr));
    EXPECT_EQ(EventSystem::RaycastAll({540, 800}).size(), 1u);
}

TEST_F(RectTransformTest, SiblingOrderChangesWhatIsOnTop) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Both images cover the same pixels, so sibling order alone decides which one comes first in
    // the raycast results.
    Image* a = MakeImage("A", canvas->transform(), {0, 0}, {100, 100});
    Image* b = MakeImage("B", canvas->transform(), {0, 0}, {100, 100});
    EXPECT_EQ(EventSystem::RaycastAll({540, 960}).front().graphic.get(), b);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(EventSystem::RaycastAll({540, 960}).front().graphic.get(), a);
}

}  // namespace
