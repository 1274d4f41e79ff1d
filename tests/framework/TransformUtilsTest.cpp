/*
 * Checks the helpers for transform trees, vectors and text. The tree tests share a fixture that
 * builds a small hierarchy anew for each test, with the name B used at two depths so that lookups
 * and listings can be told apart. The vector and text tests need no engine state and use no
 * fixture. Expected values are written out as literals, mostly one per edge case.
 */
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"
#include "tests/engine/core/EngineFixture.h"

using engine::GameObject;
using engine::Transform;
using Kestor::GameCore::Asix2;
using Kestor::GameCore::Utils;

namespace {

// Turns a list of transforms into names in the same order, so a listing can be compared with a
// literal; duplicates are kept.
std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
    std::vector<std::string> names;
    for (Transform* t : transforms) names.push_back(t->gameObject()->name());
    return names;
}

}  // namespace

// root -> A -> (B -> D), C ; a second child also named B under root.
class TransformUtilsTest : public EngineTest {
protected:
    // Non-owning, and set again by each SetUp; the tests below change or destroy parts of the tree
    // without affecting each other.
    Transform* root = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("root")->transform();
        Transform* a = GameObject::Create("A", root)->transform();
        Transform* b = GameObject::Create("B", a)->transform();
        GameObject::Create("D", b);
        GameObject::Create("C", a);
        GameObject::Create("B", root);
    }
};

TEST_F(TransformUtilsTest, GetChildByPath) {
    struct Case {
        const char* path;
        const char* expected;  // null: absent
    };
    // Both slashes separate, and empty parts are skipped, so A//B and /A/C/ work. A path with no
    // parts at all gives null, not the starting transform. Names are case-sensitive, and one
    // missing part makes the whole path absent.
    const Case cases[] = {
        {"A", "A"},    {"A/B", "B"},   {"A//B", "B"},    {"A\\B/D", "D"},  {"/A/C/", "C"},
        {"", nullptr}, {"/", nullptr}, {"A/X", nullptr}, {"X/B", nullptr}, {"a", nullptr},
    };
    for (const Case& c : cases) {
        Transform* found = Utils::GetChildByPath(root, c.path);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.path;
        } else {
            // Stops the test on null, because the next line dereferences the result.
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->gameObject()->name(), c.expected) << c.path;
        }
    }
    // The first child of that name wins, also when a later sibling has the same name.
    EXPECT_EQ(Utils::GetChildByPath(root, "B"), root->GetChild(1));
}

// Without the flag only direct children are listed. With it, each transform comes before its own
// children: A, then B and its D, then C, and finally the second B. AndAllChild puts the starting
// transform in front.
TEST_F(TransformUtilsTest, ChildListsAreDepthFirst) {
    EXPECT_EQ(Names(Utils::AllChild(root)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Names(Utils::AllChild(root, true)), (std::vector<std::string>{"A", "B", "D", "C", "B"}));
    EXPECT_EQ(Names(Utils::AndAllChild(root, true)),
              (std::vector<std::string>{"root", "A", "B", "D", "C", "B"}));
}

TEST_F(TransformUtilsTest, DestroyChildsAtOnceOrAtTheEndOfTheFrame) {
    Transform* a = root->GetChild(0);
    // The flag asks for immediate destruction, so the count is already zero without running a
    // frame.
    Utils::DestroyChilds(a, true);
    EXPECT_EQ(a->childCount(), 0);

    Utils::DestroyChilds(root);
    // Root still has A and B, whose own children are gone; they leave only when the frame ends, so
    // code that counts children right after the call sees the old number.
    EXPECT_EQ(root->childCount(), 2) << "deferred to the end of the frame";
    Frames(1);
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(TransformUtilsTest, ResetClearsTheLocalPlacement) {
    Transform* a = root->GetChild(0);
    a->SetLocalPosition({1, 2, 3});
    a->SetLocalEulerAngles({0, 0, 45});
    a->SetLocalScale({2, 2, 2});
    Utils::Reset(a);
    EXPECT_EQ(a->localPosition(), glm::vec3(0));
    EXPECT_EQ(a->localScale(), glm::vec3(1));
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    EXPECT_EQ(a->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TransformUtilsTest, RectIsTheInterfaceRectangleOfATransform) {
    auto* panel = GameObject::Create<engine::RectTransform>("Panel");
    // The same pointer is expected: the rectangle is the object's transform itself, not a copy or
    // a second component. A plain transform and null both give null.
    EXPECT_EQ(Utils::rect(panel->transform()), panel->transform());
    EXPECT_EQ(Utils::rect(root), nullptr);
    EXPECT_EQ(Utils::rect(nullptr), nullptr);
}

TEST(VectorUtilsTest, ProjectionsAndRotations) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_EQ(Utils::To2D(v, Asix2::XY), glm::vec2(1, 2));
    EXPECT_EQ(Utils::To2D(v, Asix2::XZ), glm::vec2(1, 3));
    // The last argument swaps the two results: YZ of (1, 2, 3) is (2, 3), and swapped it is (3,
    // 2).
    EXPECT_EQ(Utils::To2D(v, Asix2::YZ, true), glm::vec2(3, 2));
    // A value outside the enum gives zero instead of undefined data.
    EXPECT_EQ(Utils::To2D(v, static_cast<Asix2>(7)), glm::vec2(0));
    EXPECT_EQ(Utils::To3D({1, 2}, 9, Asix2::XZ), glm::vec3(1, 9, 2));
    // The 9 fills the axis missing from the plane, here x, and the swapped pair (2, 1) goes to y
    // and z.
    EXPECT_EQ(Utils::To3D({1, 2}, 9, Asix2::YZ, true), glm::vec3(9, 2, 1));
    EXPECT_EQ(Utils::Scale(v, 2, 0, -1), glm::vec3(2, 0, -3));

    // Positive degrees turn counter-clockwise, from the x axis to the y axis. The tolerance covers
    // the cosine of 90 degrees, which is not exactly zero in floating point.
    const glm::vec2 turned = Utils::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);

    struct AngleCase {
        glm::vec2 v;
        float degrees;
    };
    // Angles run counter-clockwise from the x axis over the full circle, so a vector below the
    // axis gives 270 or 315 and not a negative number. The zero vector gives 0.
    const AngleCase angles[] = {{{1, 0}, 0},    {{0, 1}, 90},   {{-1, 0}, 180},
                                {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
    for (const AngleCase& c : angles)
        EXPECT_NEAR(Utils::Angle(c.v), c.degrees, 1e-3) << c.v.x << "," << c.v.y;
    // Too short to measure: no angle from the axis, yet still mirrored below it.
    EXPECT_EQ(Utils::Angle({1e-8f, 1e-8f}), 0.0f);
    // The mirroring is 360 minus the angle, so an angle of 0 with a negative y comes out as 360.
    // Callers must not assume a result strictly below 360.
    EXPECT_EQ(Utils::Angle({1e-8f, -1e-8f}), 360.0f);

    // The length of (3, 4) is exactly 5, so the limit itself counts as within, despite the name.
    EXPECT_TRUE(Utils::DistanceIsLessThen({3, 4}, 5));
    EXPECT_FALSE(Utils::DistanceIsLessThen({4, 4}, 5)) << "inside the box, outside the circle";
    EXPECT_TRUE(Utils::DistanceIsMoreThen({6, 0}, 5));
}

TEST(TextUtilsTest, FormatNameAndCheckSum) {
    EXPECT_EQ(Utils::FormatText("{0} of {1}, {0}!", 3, "five"), "3 of five, 3!");
    // Doubled braces give one literal brace. A positive width pads on the left, so 7 fills four
    // places, and a negative one pads on the right.
    EXPECT_EQ(Utils::FormatText("{{{0,4}}}|{1,-3}|", 7, "x"), "{   7}|x  |");
    // An index without an argument and an unclosed brace raise different exceptions, so a caller
    // can tell them apart.
    EXPECT_THROW(Utils::FormatText("{1}", 1), std::out_of_range);
    EXPECT_THROW(Utils::FormatText("{0", 1), std::invalid_argument);

    EXPECT_EQ(Utils::NameFormat("PopupShopView", "Popup", "View"), "Shop");
    // A prefix that is not there is ignored, and the empty suffix removes nothing, so View stays
    // as a word of its own.
    EXPECT_EQ(Utils::NameFormat("ShopView", "Popup", "", true), "Shop View");
    EXPECT_EQ(Utils::NameFormat("HeroCell2"), "Hero Cell 2");

    EXPECT_EQ(Utils::CheckSum(""), 0.0);
    EXPECT_EQ(Utils::CheckSum("ab"), 98.0 + 19404.0);
    // Eight CJK characters: the products pass 2^31 from the sixth on and wrap in 32 bits.
    std::string cjk;
    for (int i = 0; i < 8; ++i) cjk += "\xE4\xB8\x80";
    EXPECT_EQ(Utils::CheckSum(cjk), 1071751716.0);

    EXPECT_EQ(Utils::GenerateKey(0), "");
    // The content is random, so only the length and the set of characters can be checked.
    const std::string key = Utils::GenerateKey(40);
    ASSERT_EQ(key.size(), 40u);
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (char ch : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << ch;
}
