#pragma once
// The templates of the skill objects, built in code: each object with its skeleton (a body slot
// showing the skill's picture, and the clips its routine plays), its body and trigger for contacts;
// and the walls the ball bounces between.
#include <string>
#include <vector>

#include "framework/ItemID.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SkillTemplates {
public:
    // Seconds the objects that nothing ends stay out: the ball, the main shot and the fragments
    // that meet nobody, and the ice strike's picture.
    static constexpr float kBallLiveTime = 5.0f;
    static constexpr float kShotLiveTime = 2.5f;
    static constexpr float kIceHitLiveTime = 1.0f;

    // Lengths of the skill clips.
    static constexpr float kCabClip = 0.5f;
    static constexpr float kGunWalkClip = 0.6f;
    static constexpr float kGunShootClip = 1.2f;
    static constexpr float kFreezeStartClip = 0.5f;
    static constexpr float kFreezeEndClip = 0.8f;

    // The walls: left, right and top stand; the bottom one (the first child) opens for the ball.
    static constexpr float kWallLeft = -2.0f;
    static constexpr float kWallRight = 7.6f;
    static constexpr float kWallBottom = -3.0f;
    static constexpr float kWallTop = 19.0f;

    // Every identifier with a skill template, and the template of one (null for any other).
    static const std::vector<ItemID>& Ids();
    static engine::GameObject* Create(ItemID id, engine::Transform* parent = nullptr);
    static std::vector<engine::GameObject*> CreateAll(engine::Transform* parent = nullptr);
    // The picture each skill object shows.
    static std::vector<std::string> SpriteNames();
    // The scene's "MapCollider" with its walls, the bottom one open.
    static engine::GameObject* CreateMapCollider();
};
