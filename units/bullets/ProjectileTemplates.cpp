/*
 * Maps each projectile identifier to a kind and builds that kind's object from shared pieces: an
 * item, a body with a trigger, and a sprite. Create is the way in; it turns away identifiers
 * outside the sorted list of Ids and hands Build to the prefab as its builder. Build then picks
 * the parts, and kinds that find their targets without contacts get no body. Adding a projectile
 * means listing it in Ids and, unless it flies straight, giving it a case in KindOf.
 */
#include "units/bullets/ProjectileTemplates.h"

#include <algorithm>

#include "data/ItemIDNames.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Prefab.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/I_Bullet.h"
#include "units/bullets/LaserBullet.h"
#include "units/bullets/LaserLineRender.h"
#include "units/bullets/SkillUltimateBullet.h"
#include "units/bullets/ThorBullet.h"
#include "units/bullets/W_Bullet.h"

namespace {

// Groups identifiers by the parts they need, so several identifiers can share one recipe.
enum class Kind { Straight, Homing, Piercing, Falling, Area, Beam, BeamSegment };

Kind KindOf(ItemID id) {
    switch (id) {
        case ItemID::I_Bullet:
            return Kind::Homing;
        case ItemID::W_Bullet:
            return Kind::Piercing;
        case ItemID::Level10_Bullet:
            return Kind::Falling;
        case ItemID::BanBan_Lv7_Bullet:
            return Kind::Area;
        case ItemID::LaserLineRenderer:
            return Kind::Beam;
        case ItemID::LaserBullet:
            return Kind::BeamSegment;
        // Listed identifiers without a case of their own become a plain Bullet. That includes
        // ThorBullet, while the ThorBullet class is built for BanBan_Lv7_Bullet.
        default:
            return Kind::Straight;
    }
}

// Contacts need a moving body on one side: units stand still on their cells.
void Body(engine::GameObject& root, float radius) {
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // Kinematic, so the flight code alone moves the shot and no force or gravity disturbs its
    // path.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(radius);
    // A trigger reports its contacts without pushing the units it meets.
    trigger->SetIsTrigger(true);
}

void Look(engine::GameObject& root, ItemID id, const engine::Color& tint) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingLayerName("Character");
    sprite->SetSortingOrder(200);
    sprite->SetColor(tint);
    const std::string name = ItemIDName(id);
    // A kind without a sprite under its name still gets its renderer, only with no picture set.
    if (engine::SpriteLibrary::Contains(name)) sprite->SetSprite(engine::SpriteLibrary::Find(name));
}

template <class T>
T* Shot(engine::GameObject& root, ItemID id, float liveTime) {
    T* item = root.AddComponent<T>();
    item->id = id;
    // A live time of 0 means the item must end itself, so autoKill stays off instead of counting
    // from nothing.
    item->autoKill = liveTime > 0.0f;
    item->liveTime = liveTime;
    return item;
}

// The homing path: straight at both ends, furthest out half-way.
engine::AnimationCurve Bulge() {
    // Keys are time, value and the two tangents. The flat tangents make the bend grow and fade
    // smoothly, from 0 at launch to 1 at progress 0.5 and back to 0 at the target.
    return engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

}  // namespace

const std::vector<ItemID>& ProjectileTemplates::Ids() {
    // Built and sorted on the first call, then shared by later ones, so the returned reference
    // stays valid.
    static const std::vector<ItemID> ids = [] {
        using Id = ItemID;
        std::vector<ItemID> v{Id::Arrow,
                              Id::Ki_Blast,
                              Id::I_Bullet,
                              Id::JokerBullet,
                              Id::ThorBullet,
                              Id::LokiBullet,
                              Id::U_Bullet,
                              Id::SpiderMan_Bullet,
                              Id::W_Bullet,
                              Id::LaserBullet,
                              Id::LaserLineRenderer,
                              Id::Boss_meo_1_Bullet,
                              Id::Boss_meo_2_Bullet,
                              Id::Boss_meo_3_Bullet,
                              Id::Level10_Bullet,
                              Id::BanBan_Lv7_Bullet};
        // IsProjectile searches by halves and gives wrong answers on an unsorted list; sorting
        // here lets the entries above stand in any order.
        std::sort(v.begin(), v.end());
        return v;
    }();
    return ids;
}

bool ProjectileTemplates::IsProjectile(ItemID id) {
    const auto& ids = Ids();
    return std::binary_search(ids.begin(), ids.end(), id);
}

void ProjectileTemplates::Build(engine::GameObject& root, ItemID id) {
    switch (KindOf(id)) {
        case Kind::Straight: {
            // At 12 units per second for 3 s, a miss covers about 36 units.
            auto* b = Shot<Bullet>(root, id, kShotLiveTime);
            b->speed = kShotSpeed;
            Body(root, 0.15f);
            Look(root, id, {1.0f, 0.9f, 0.5f, 1.0f});
            break;
        }
        case Kind::Homing: {
            auto* b = Shot<I_Bullet>(root, id, kShotLiveTime);
            // The path takes 1 / 1.5, or about 0.67 s, which leaves over 2 s of live time to wait
            // for a contact.
            b->speed = 1.5f;
            b->noiseCurve = Bulge();
            Body(root, 0.2f);
            Look(root, id, {1.0f, 0.55f, 0.2f, 1.0f});
            break;
        }
        case Kind::Piercing: {
            auto* b = Shot<W_Bullet>(root, id, 2.5f);
            b->speed = kShotSpeed;
            Body(root, 0.25f);
            Look(root, id, {0.6f, 0.9f, 1.0f, 1.0f});
            break;
        }
        case Kind::Falling: {
            // Ends 0.8 s after it comes down; from the drop height it lands in about 0.6 s.
            auto* b = Shot<SkillUltimateBullet>(root, id, 0.0f);
            // A straight ramp between the two steps: 0.3 s after launch the curve gives 0.4.
            b->velocity = engine::AnimationCurve::Linear(0.0f, kFallStepStart, 0.6f, kFallStepEnd);
            b->scaleMax = 2.0f;
            b->scaleSpeed = 2.0f;
            Body(root, 0.5f);
            Look(root, id, {1.0f, 0.45f, 0.25f, 1.0f});
            break;
        }
        case Kind::Area: {
            // It strikes from the registry at once; the body is only its flash.
            Shot<ThorBullet>(root, id, 1.0f);
            Look(root, id, {0.7f, 0.8f, 1.0f, 1.0f});
            break;
        }
        case Kind::Beam: {
            // Ends with its duration or its shooter.
            auto* beam = Shot<LaserLineRender>(root, id, 0.0f);
            auto* line = root.AddComponent<engine::LineRenderer>();
            line->SetWidth(0.15f);
            line->SetStartColor({1.0f, 0.3f, 0.3f, 1.0f});
            line->SetEndColor({1.0f, 0.8f, 0.8f, 1.0f});
            line->SetSortingLayerName("Character");
            line->SetSortingOrder(200);
            line->SetPositionCount(2);
            // Off in the template; ShowLine switches it on once both ends are known.
            line->SetEnabled(false);
            beam->lineRenderer = line;
            break;
        }
        case Kind::BeamSegment: {
            // No live time either: LaserBullet counts down the duration given to Fire and kills
            // itself.
            Shot<LaserBullet>(root, id, 0.0f);
            Body(root, 0.3f);
            Look(root, id, {1.0f, 0.3f, 0.3f, 1.0f});
            break;
        }
    }
}

engine::GameObject* ProjectileTemplates::Create(ItemID id, engine::Transform* parent) {
    // KindOf has a default, so without this test an identifier that is no projectile would be
    // built as a straight shot.
    if (!IsProjectile(id)) return nullptr;
    // The builder holds its own copy of id, so it can run after this call has returned.
    return Kestor::GameCore::Prefab::Create(
        ItemIDName(id), [id](engine::GameObject& root) { Build(root, id); }, parent);
}

std::vector<engine::GameObject*> ProjectileTemplates::CreateAll(engine::Transform* parent) {
    std::vector<engine::GameObject*> out;
    // The results follow the ascending order of Ids, one entry for each identifier.
    for (ItemID id : Ids()) out.push_back(Create(id, parent));
    return out;
}
