#pragma once
// The BALL skill: pushed once from below the board, it bounces between the walls of the board
// (the children of the object tagged "MapCollider"), hitting every enemy it crosses. The walls
// close behind it at its first wall contact; the damage halves from the second contact on, down to
// a floor of 10; near the end of its bounces the first wall opens again so that it can leave.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "units/skills/SkillItem.h"

namespace engine {
class GameObject;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

class Skill_BALL : public SkillItem {
public:
    static constexpr const char* kMapColliderTag = "MapCollider";
    static constexpr int kMinDamage = 10;

    // Template data.
    engine::Rigidbody2D* myRigidbody2D = nullptr;
    int speed = 10;
    int bounceTime = 5;
    float duration = 3.0f;

    int dmg = 0;
    int bounce = 0;
    engine::Ref<engine::GameObject> mapColliderParent;
    bool isActive = false;

    // Pushes the ball toward targetPos; returns its duration.
    float SetData(int _dmg, glm::vec3 targetPos);
    // A wall contact (the other object is tagged "MapCollider") or any other collision.
    void OnContact(bool withWall);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // The damage after a halving wall contact: half, but not under the floor, and never more than
    // it was (a weak ball stays as weak as it is).
    static int NextDamage(int dmg);
    // The object tagged "MapCollider" in the active scene, or none.
    static engine::GameObject* FindMapCollider();
};
