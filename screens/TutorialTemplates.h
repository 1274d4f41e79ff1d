#pragma once
// The tutorial's pieces, built in code: its own canvas over everything else, the full-screen
// blocker (hidden) and the pointing hand, a skeleton picture with its three looping animations
// ("click" taps, "meger" drags up two rows, "meger2" sweeps across the board).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkeletonData;
class Transform;
}  // namespace engine
class TutorialManager;

namespace TutorialTemplates {

// The hand's picture.
inline constexpr const char* kHandSprite = "tut_hand";

std::shared_ptr<const engine::SkeletonData> HandSkeleton();
// The manager in the scene, with its canvas, blocker and hand.
TutorialManager* CreateService(engine::Transform* parent = nullptr);
// Every image the pieces name.
std::vector<std::string> Sprites();

}  // namespace TutorialTemplates
