/*
 * Leaves the flight to the physics body: SetData gives one impulse, and afterwards the code only
 * reacts to contacts. Wall collisions drive the bounce count, which controls the damage and the
 * opening and closing of the walls; trigger contacts deal the current damage. The ball must be at
 * its start position before SetData, which aims from there.
 */
#include "units/skills/Skill_BALL.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/AudioAssistant.h"

int Skill_BALL::NextDamage(int dmg) {
    // 50 becomes 25, 15 becomes 10 and 6 stays 6.
    return std::max(dmg / 2, std::min(dmg, kMinDamage));
}

engine::GameObject* Skill_BALL::FindMapCollider() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    // Looks at root objects only: the walls carry the same tag, but the parent is the one wanted.
    for (engine::GameObject* go : scene->GetRootGameObjects())
        if (go && !go->IsDestroyRequested() && go->CompareTag(kMapColliderTag)) return go;
    return nullptr;
}

float Skill_BALL::SetData(int _dmg, glm::vec3 targetPos) {
    isActive = false;
    dmg = _dmg;
    bounce = 0;
    const glm::vec3 to = targetPos - transform()->position();
    if (myRigidbody2D) {
        // An impulse adds to the current velocity, so a reused ball has to be stopped first.
        myRigidbody2D->SetVelocity(glm::vec2(0.0f));
        if (glm::length(to) >= 0.00001f) {
            const glm::vec3 d = glm::normalize(to) * static_cast<float>(speed);
            myRigidbody2D->AddForce({d.x, d.y}, engine::ForceMode2D::Impulse);
        }
    }
    mapColliderParent = FindMapCollider();
    return duration;
}

void Skill_BALL::OnContact(bool withWall) {
    engine::GameObject* walls = mapColliderParent.get();
    if (withWall) {
        // The first wall contact costs no damage: a ball of 80 hits for 80 after it, then 40, 20
        // and 10 after the next three.
        if (bounce == 0) {
            if (walls)
                for (int i = 0; i < walls->transform()->childCount(); ++i)
                    walls->transform()->GetChild(i)->gameObject()->SetActive(true);
            isActive = true;
        } else {
            dmg = NextDamage(dmg);
        }
        AudioAssistant::PlaySound("BALL");
        ++bounce;
    }
    // With bounceTime 5 the first wall opens at the fourth wall contact. Tested after the closing
    // above, so the opening wins if both fall on one contact.
    if (bounce >= bounceTime - 1 && walls && walls->transform()->childCount() > 0)
        walls->transform()->GetChild(0)->gameObject()->SetActive(false);
}

void Skill_BALL::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    OnContact(other && other->CompareTag(kMapColliderTag));
}

void Skill_BALL::OnTriggerEnter2D(engine::Collider2D* other) {
    HitEnemy(EnemyOf(other), dmg);
}
