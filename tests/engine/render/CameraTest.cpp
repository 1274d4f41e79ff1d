/*
 * Checks which camera counts as the main one and how cameras map between world, screen and
 * viewport. The fixture fixes a portrait screen of 1080 by 1920, and the expected pixels are
 * worked out from that size. Screen coordinates start at the bottom left, and z carries the
 * distance in front of the camera, so a point can be mapped there and back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1080, 1920);
    }
};

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // A camera without the tag is not a fallback: main stays null while it is the only one.
    GameObject::Create("untagged")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    auto* a = GameObject::Create("a");
    a->SetTag("MainCamera");
    auto* camA = a->AddComponent<Camera>();
    auto* b = GameObject::Create("b");
    b->SetTag("MainCamera");
    auto* camB = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camA);

    a->SetActive(false);
    EXPECT_EQ(Camera::main(), camB);
    camB->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // With the first tagged object gone after a frame, enabling camB again must make it main, so
    // the lookup cannot hold on to camA.
    GameObject::Destroy(a);
    Frames(1);
    camB->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camB);
}

TEST_F(CameraTest, OrthographicWorldToScreenFollowsTheTransformAndScreen) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({2, 3, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(5);

    // Half height 5 units over 960 px: 192 px per unit, centred on the camera.
    EXPECT_EQ(cam->pixelWidth(), 1080);
    glm::vec3 s = cam->WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(s.x, 540, 1e-3);
    EXPECT_NEAR(s.y, 960, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // One unit right and five up from the camera: x is 540 + 192 = 732 and y is 960 + 5 * 192 =
    // 1920, the top edge.
    s = cam->WorldToScreenPoint({3, 8, 0});
    EXPECT_NEAR(s.x, 540 + 192, 1e-3);
    EXPECT_NEAR(s.y, 1920, 1e-3);

    // The bottom left pixel at depth 10: x is 2 - 2.8125 = -0.8125, y is 3 - 5 = -2, and z is -10
    // + 10 = 0.
    glm::vec3 w = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(w.x, 2 - 540.0f / 192, 1e-4);
    EXPECT_NEAR(w.y, -2, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);

    glm::vec3 vp = cam->WorldToViewportPoint({2, 8, 0});
    EXPECT_NEAR(vp.x, 0.5, 1e-5);
    EXPECT_NEAR(vp.y, 1.0, 1e-5);

    // A new resolution changes the mapping at once.
    Screen::SetResolution(540, 960);
    // Five units now span 480 px, so a unit is 96 px and the centre lies at x = 270.
    EXPECT_NEAR(cam->WorldToScreenPoint({3, 8, 0}).x, 270 + 96, 1e-3);
}

TEST_F(CameraTest, PerspectiveRayThroughTheCentreRunsAlongForward) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 10, -10});
    go->transform()->SetEulerAngles({45, 0, 0});  // tilted down onto the board
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(false);
    cam->SetFieldOfView(60);

    Ray r = cam->ScreenPointToRay(glm::vec2(540, 960));
    const glm::vec3 f = go->transform()->forward();
    EXPECT_NEAR(glm::dot(r.direction, f), 1.0f, 1e-5);
    // The ray meets the ground plane y = 0 at the origin.
    const float t = -r.origin.y / r.direction.y;
    // Ten units up at 45 degrees gives t of about 14.14, which also moves the ray ten units along
    // z, from -10 to 0.
    const glm::vec3 hit = r.GetPoint(t);
    EXPECT_NEAR(hit.x, 0, 1e-3);
    EXPECT_NEAR(hit.z, 0, 1e-3);
}

}  // namespace
