/*
 * Checks the conversions between world, viewport and screen positions, and the rays cast from
 * screen points, for orthographic and perspective cameras. Screen positions are in pixels from the
 * bottom-left corner, and their z is the depth along the camera's forward axis in world units.
 * Fixed expected values pin down the directions and scale first; round trips and ray checks then
 * compare the functions with each other, using a tilted camera so that swapped axes or signs show
 * up.
 */
#include "engine/core/CameraMath.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Size 5 is half the visible height, so 10 units fill 1920 pixels, or 192 pixels per unit.
// Standing at z = -10 puts the world origin at depth 10.
CameraParams PortraitOrtho() {
    CameraParams cam;
    cam.position = {0.0f, 0.0f, -10.0f};
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    cam.pixelWidth = 1080;
    cam.pixelHeight = 1920;
    return cam;
}

CameraParams TiltedPerspective() {
    CameraParams cam;
    cam.position = {1.0f, 8.0f, -6.0f};
    // The right-hand factor acts first: the turn of -20 degrees about Y, then the tilt of 35
    // degrees about X. Swapping them gives a different orientation.
    cam.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)) *
                   glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0));
    cam.orthographic = false;
    cam.fieldOfView = 60.0f;
    cam.pixelWidth = 1080;
    cam.pixelHeight = 1920;
    return cam;
}

TEST(CameraMathTest, OrthographicSizeFiveOnPortraitScreen) {
    const CameraParams cam = PortraitOrtho();
    // Half the width is half the height times the aspect ratio: 5 * 1080 / 1920 = 2.8125 units.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    struct Case {
        glm::vec3 world, screen;
    };
    // Depth is world z plus 10 here, so z = 3 gives 13 and z = -12 gives -2. Without perspective,
    // depth leaves x and y alone.
    const Case cases[] = {
        {{0, 0, 0}, {540, 960, 10}},           // centre
        {{0, 5, 0}, {540, 1920, 10}},          // top edge
        {{0, -5, 0}, {540, 0, 10}},            // bottom edge
        {{halfWidth, 0, 0}, {1080, 960, 10}},  // right edge: +X is to the right
        {{-halfWidth, -5, 3}, {0, 0, 13}},     // bottom-left corner, further away
        {{0, 0, -12}, {540, 960, -2}},         // behind the camera: negative depth
    };
    for (const Case& c : cases) ExpectNear(camera::WorldToScreenPoint(cam, c.world), c.screen, kEps, "ortho");
}

TEST(CameraMathTest, PerspectiveEdgesFollowTheVerticalFieldOfView) {
    CameraParams cam;
    cam.orthographic = false;
    cam.fieldOfView = 60.0f;
    cam.pixelWidth = 1000;
    cam.pixelHeight = 2000;
    // Half of the 60 degree angle at depth 10 gives about 5.77 units up to the top edge. The
    // screen is half as wide as it is high, so the right edge lies at half that distance.
    const float halfH = std::tan(glm::radians(30.0f)) * 10.0f;
    ExpectNear(camera::WorldToScreenPoint(cam, {0, halfH, 10}), {500, 2000, 10}, kEps, "top");
    ExpectNear(camera::WorldToScreenPoint(cam, {halfH * 0.5f, 0, 10}), {1000, 1000, 10}, kEps, "right");
}

TEST(CameraMathTest, PointBehindPerspectiveCameraHasNegativeDepthAndIsMirrored) {
    CameraParams cam;
    cam.orthographic = false;
    const glm::vec3 front = camera::WorldToScreenPoint(cam, {1, 1, 5});
    // Dividing by a negative depth flips the offset from the centre (540, 960), so a point up and
    // to the right lands down and to the left. Callers must check the sign of z before using x and
    // y.
    const glm::vec3 behind = camera::WorldToScreenPoint(cam, {1, 1, -5});
    EXPECT_GT(front.z, 0.0f);
    EXPECT_NEAR(behind.z, -5.0f, kEps);
    EXPECT_GT(front.x, 540.0f);
    EXPECT_LT(behind.x, 540.0f);
    EXPECT_LT(behind.y, 960.0f);
    // On the camera plane itself: finite, never NaN.
    const glm::vec3 onPlane = camera::WorldToScreenPoint(cam, {1, 1, 0});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST(CameraMathTest, ScreenAndWorldRoundTrip) {
    const CameraParams cams[] = {PortraitOrtho(), TiltedPerspective()};
    const glm::vec3 screens[] = {{0, 0, 1}, {540, 960, 10}, {1080, 1920, 3.5f}, {123.5f, 1700, 42}};
    for (const CameraParams& cam : cams) {
        for (const glm::vec3& s : screens) {
            const glm::vec3 world = camera::ScreenToWorldPoint(cam, s);
            // The tolerance is wider than kEps because this compares pixels, whose values reach
            // 1920 and carry larger rounding errors than the world units below.
            ExpectNear(camera::WorldToScreenPoint(cam, world), s, 0.01f, "screen->world->screen");
            const glm::vec3 vp = camera::WorldToViewportPoint(cam, world);
            ExpectNear(camera::ViewportToWorldPoint(cam, vp), world, kEps, "world->viewport->world");
        }
    }
}

TEST(CameraMathTest, CameraTurnedRightLooksAlongPlusX) {
    CameraParams cam;
    cam.orthographic = false;
    // A quarter turn about Y takes forward from +Z to +X and right from +X to -Z. A point at z =
    // -1 therefore appears right of the centre.
    cam.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    ExpectNear(camera::Forward(cam), {1, 0, 0}, kEps, "forward");
    ExpectNear(camera::Right(cam), {0, 0, -1}, kEps, "right");
    ExpectNear(camera::WorldToScreenPoint(cam, {10, 0, 0}), {540, 960, 10}, kEps, "ahead");
    EXPECT_GT(camera::WorldToScreenPoint(cam, {10, 0, -1}).x, 540.0f);
}

TEST(CameraMathTest, RaysStartOnTheNearPlaneAndHitTheProjectedPoint) {
    const CameraParams perspective = TiltedPerspective();
    const Ray centre = camera::ScreenPointToRay(perspective, {540, 960});
    ExpectNear(centre.direction, camera::Forward(perspective), kEps, "centre ray");
    EXPECT_NEAR(glm::length(centre.direction), 1.0f, 1e-5f);

    for (const CameraParams& cam : {PortraitOrtho(), perspective}) {
        const glm::vec2 s(200, 1500);
        const Ray ray = camera::ScreenPointToRay(cam, s);
        EXPECT_NEAR(camera::WorldToCameraPoint(cam, ray.origin).z, cam.nearClip, kEps);
        // Walking the ray to depth 20 lands on the point the screen position names at that depth.
        const float along = glm::dot(ray.direction, camera::Forward(cam));
        // The ray starts at depth nearClip and gains only the cosine "along" per unit walked, so
        // the remaining depth is divided by it. For the orthographic camera the cosine is 1.
        const float t = (20.0f - cam.nearClip) / along;
        ExpectNear(ray.GetPoint(t), camera::ScreenToWorldPoint(cam, {s.x, s.y, 20.0f}), 0.01f, "ray point");
    }
    // Orthographic rays run parallel, so even the corner pixel looks straight along +Z; only the
    // origin shifts with the screen position.
    ExpectNear(camera::ScreenPointToRay(PortraitOrtho(), {0, 0}).direction, {0, 0, 1}, kEps, "ortho ray");
}

}  // namespace
}  // namespace engine
