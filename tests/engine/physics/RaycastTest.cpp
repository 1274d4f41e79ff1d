/*
 * Ray queries are checked here in 2D and 3D, along with the layer masks that filter them. The 2D
 * tests place boxes along the x axis and cast from near the origin, so each expected distance is
 * simply the position of a near face. The 3D tests lay a grid of cells over a ground plane,
 * project a world point to the screen and cast the ray back through that pixel, which exercises
 * the camera and the physics together. Queries run without stepping first, so colliders have to be
 * found where their transforms are at that moment.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

TEST(LayerMaskTest, ProjectLayersByName) {
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 10);
    EXPECT_EQ(LayerMask::NameToLayer("Character"), 11);
    // A mask has one bit per layer: layer 10 gives 1 << 10 = 1024.
    EXPECT_EQ(LayerMask::GetMask({"Enemy"}), 1024);
    EXPECT_EQ(LayerMask::GetMask({"Character"}), 2048);
    // The unknown name adds no bit. NameToLayer gives -1 for it, which must never be used as a
    // shift.
    EXPECT_EQ(LayerMask::GetMask({"Slot", "Ground", "Nope"}),
              (1 << LayerMask::NameToLayer("Slot")) | (1 << LayerMask::NameToLayer("Ground")));
    EXPECT_EQ(LayerMask::NameToLayer("UI"), Layers::UI);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(Layers::Ground), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
}

class Raycast2DTest : public PhysicsTest {
protected:
    // Reduces hits to object names in the order returned, so one comparison checks both which
    // colliders were hit and their order.
    std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject()->name());
        return out;
    }
};

TEST_F(Raycast2DTest, EveryHitAlongTheRayNearestFirstTriggersIncluded) {
    // Created out of order along the ray; a unit behind the origin and one beside the ray.
    Box("far", {8, 0, 0}, false)->SetLayer(10);
    Box("near", {2, 0, 0}, true)->SetLayer(10);
    auto* mid = GameObject::Create("mid");
    // The circle sits 0.3 above the ray, so it is hit off-centre and the distance depends on its
    // round shape.
    mid->transform()->SetPosition({5, 0.3f, 0});
    mid->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    mid->SetLayer(10);
    Box("behind", {-3, 0, 0}, true)->SetLayer(10);
    Box("beside", {5, 3, 0}, true)->SetLayer(10);
    Box("friend", {3.5f, 0, 0}, true)->SetLayer(11);

    // The arguments are origin, direction, length and mask. The mask admits layer 10 only, which
    // leaves out "friend" although the ray crosses it.
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, 1 << 10);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "mid", "far"}));
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    // With radius 0.5 and the centre 0.3 off the ray, half the chord is sqrt(0.25 - 0.09) = 0.4,
    // so the ray enters at 5 - 0.4 = 4.6.
    EXPECT_NEAR(hits[1].distance, 5 - std::sqrt(0.25f - 0.09f), 1e-4f);
    EXPECT_NEAR(hits[2].distance, 7.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);

    // Length and mask.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 6, 1 << 10)),
              (std::vector<std::string>{"near", "mid"}));
    // The direction has length 2 here: it need not be a unit vector.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {2, 0}, 10, 1 << 11)),
              (std::vector<std::string>{"friend"}));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, 10, 0).empty());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {-1, 0}, 10, 1 << 10).gameObject()->name(), "behind");
    // A zero direction gives no hit, even with every layer in the mask.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10, ~0));
}

TEST_F(Raycast2DTest, SeesCollidersOfThisFrameWhereTheyAreNowAndSkipsDisabledOnes) {
    GameObject* a = Box("a", {2, 0, 0}, true);
    GameObject* b = Box("b", {4, 0, 0}, true);
    // Both boxes were created in this frame and no step has run, yet the query must find them.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"a", "b"}));
    a->transform()->SetPosition({6, 0, 0});  // moved without any step since
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"b", "a"}));
    b->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"a"}));
    // These calls pass no mask, and the default one leaves this layer out.
    a->SetLayer(Layers::IgnoreRaycast);
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}).empty());
}

TEST_F(Raycast2DTest, AColliderHoldingTheOriginIsHitAtDistanceZero) {
    Box("shooter", {0, 0, 0}, true);
    Box("target", {3, 0, 0}, true);
    auto hits = Physics2D::RaycastAll({0.2f, 0}, {1, 0}, 10);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"shooter", "target"}));
    // The ray starts inside the shooter's box, which spans -0.5 to 0.5. Code that casts from
    // within a unit has to expect that unit as its first hit.
    EXPECT_EQ(hits[0].distance, 0.0f);
    // The target spans 2.5 to 3.5 in x and -0.5 to 0.5 in y, so the point is just inside its
    // corner.
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f})->gameObject()->name(), "target");
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
}

// The board: 5 columns of cells on the layer "Slot" lying on the ground plane, seen by a camera
// tilted down onto it.
class BoardRayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ground_ = GameObject::Create("ground");
        ground_->SetLayer(LayerMask::NameToLayer("Ground"));
        ground_->AddComponent<PlaneCollider>();
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 3; ++y) {
                auto* cell = GameObject::Create("cell" + std::to_string(x) + std::to_string(y));
                cell->SetLayer(LayerMask::NameToLayer("Slot"));
                // Columns are centred on x = 0, from -2.4 to 2.4, and rows run along z. Cells are
                // as wide as their spacing, so neighbours touch without gaps. Each is 0.1 high and
                // centred at 0.05, which puts its bottom on the ground and its top at 0.1.
                cell->transform()->SetPosition({(x - 2) * 1.2f, 0.05f, y * 1.2f});
                cell->AddComponent<BoxCollider>()->SetSize({1.2f, 0.1f, 1.2f});
                cells_[x][y] = cell;
            }
        }
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 8, -6});
        camGo->transform()->SetEulerAngles({50, 0, 0});
        cam_ = camGo->AddComponent<Camera>();
        // In perspective each pixel's ray has its own direction, so the columns are reached at
        // different angles.
        cam_->SetOrthographic(false);
    }
    GameObject* ground_;
    GameObject* cells_[5][3];
    Camera* cam_;
};

TEST_F(BoardRayTest, RayThroughTheMiddleOfTheGridHitsTheMiddleCell) {
    // Aim at the centre of cell (2, 1), and at the centres of its neighbours.
    for (int x : {1, 2, 3}) {
        // A cell's position is its centre. Adding 0.05 moves the target to the top face, where the
        // ray enters, so the hit point can be compared with it directly.
        const glm::vec3 target = cells_[x][1]->transform()->position() + glm::vec3(0, 0.05f, 0);
        const glm::vec3 screen = cam_->WorldToScreenPoint(target);
        RaycastHit hit;
        const Ray ray = cam_->ScreenPointToRay(glm::vec2(screen));
        ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::GetMask({"Slot"})));
        EXPECT_EQ(hit.gameObject(), cells_[x][1]);
        EXPECT_NEAR(hit.point.x, target.x, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
        EXPECT_NEAR(hit.point.z, target.z, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(hit.distance, glm::length(hit.point - ray.origin), 1e-3f);
    }
}

TEST_F(BoardRayTest, MaskDistanceAndDisabledCellsDecideWhatIsHit) {
    // The aim is the cell's centre, not its top. While crossing the 0.1 height the ray moves only
    // about 0.09 along z, so it stays clear of the neighbouring cells.
    const glm::vec3 screen = cam_->WorldToScreenPoint(cells_[2][1]->transform()->position());
    const Ray ray = cam_->ScreenPointToRay(glm::vec2(screen));
    RaycastHit hit;
    // Only the ground: the ray passes through the cell onto the plane below it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.gameObject(), ground_);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // Everything: the cell is in front of the ground.
    auto all = Physics::RaycastAll(ray, 100);
    // Exactly two hits: one collider gives one hit, although the ray both enters and leaves the
    // cell.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject(), cells_[2][1]);
    EXPECT_EQ(all[1].gameObject(), ground_);
    // Too short to reach the board.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5, ~0));
    // A cell switched off lets the ray through to the ground.
    cells_[2][1]->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, ~0));
    EXPECT_EQ(hit.gameObject(), ground_);
    // Past the edge of the board only the ground is hit, and pointing up nothing.
    ASSERT_TRUE(Physics::Raycast(Ray{{20, 5, 0}, {0, -1, 0}}, hit, 100, ~0));
    // The board ends at x = 2.4 + 0.6 = 3, while the ground still lies under x = 20.
    EXPECT_EQ(hit.gameObject(), ground_);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, 0}, {0, 1, 0}}, hit, 100, ~0));
}

}  // namespace
