/*
 * Assembles each skill object from components and fills in the template data its class reads
 * later. Create checks the identifier against Ids and hands Build to the prefab as its builder;
 * Build then picks the parts for that identifier with the small helpers above it. Clip names and
 * their order, the child order of the walls and the tags are agreements with the skill classes and
 * must change together with them. The walls are built apart from the skill objects, and the ball
 * finds them by tag.
 */
#include "units/skills/SkillTemplates.h"

#include <memory>

#include "data/ItemIDNames.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Prefab.h"
#include "units/skills/GUN_Bullet.h"
#include "units/skills/GUN_Spread_Bullet.h"
#include "units/skills/SKill_Ice_Hit.h"
#include "units/skills/SkillCAB.h"
#include "units/skills/SkillGUN.h"
#include "units/skills/Skill_BALL.h"
#include "units/skills/Skill_ICE.h"

namespace {

// One clip to generate: the name the skill's routine plays it by, and its length in seconds.
struct Clip {
    const char* name;
    float length;
};

// One root bone with the picture's slot on it; the clips sway the root a little so they show.
std::shared_ptr<const engine::SkeletonData> Skeleton(const std::string& name, const std::string& sprite,
                                                     std::initializer_list<Clip> clips) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = name;
    data->bones.push_back({0, "root", -1, 0, 0, 0, 1, 1, 0});
    // Bone 1 hangs on the root and carries the slot, so turning it turns the picture while the
    // root stays still.
    data->bones.push_back({1, "body", 0, 0, 0.5f, 0, 1, 1, 0});
    data->slots.push_back({0, "body", 1, sprite});
    for (const Clip& c : clips) {
        engine::SkeletalAnimation a;
        a.name = c.name;
        a.duration = c.length;
        engine::BoneTimeline sway;
        sway.bone = 1;
        // Turns to 5 at the middle and back to 0 at the end, so a looping clip has no jump where
        // it starts over. For the 0.5 s CAB clip the keys lie at 0, 0.25 and 0.5.
        sway.rotate = {
            {0.0f, 0.0f, 0.0f, false}, {c.length / 2, 5.0f, 0.0f, false}, {c.length, 0.0f, 0.0f, false}};
        a.timelines.push_back(sway);
        // Clips keep the order of the list; SkillGUN reads their lengths by index.
        data->animations.push_back(std::move(a));
    }
    return data;
}

// The window draws a skeleton as its renderer's image, posed by the playing clip.
engine::SkeletonAnimation* Animated(engine::GameObject& root,
                                    std::shared_ptr<const engine::SkeletonData> data) {
    auto* look = root.AddComponent<engine::SkeletonRenderer>();
    // Has to come before data is moved into the animation below, which leaves it empty.
    look->SetMaterial(data->slots.front().attachment);
    look->SetSortingLayerName("Character");
    // A starting value: SkillCAB and Skill_ICE set an order from their height when they run, while
    // the gunner and the ice strike's picture stay at 1000.
    look->SetSortingOrder(1000);
    auto* anim = root.AddComponent<engine::SkeletonAnimation>();
    anim->skeletonDataAsset = std::move(data);
    return anim;
}

// Contacts need a moving body on one side: units stand still on their cells.
void Trigger(engine::GameObject& root, float radius) {
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(radius);
    // As a trigger it reports contacts to OnTriggerEnter2D and pushes nobody away.
    trigger->SetIsTrigger(true);
}

void Look(engine::GameObject& root, const std::string& sprite) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName("Character");
    r->SetSortingOrder(1000);
    r->SetSprite(sprite);
}

template <class T>
T* Skill(engine::GameObject& root, ItemID id, float liveTime = 0.0f) {
    T* item = root.AddComponent<T>();
    item->id = id;
    // Without a live time the object has to end itself: CAB, GUN and ICE pass none, and the
    // routine of each finishes with Kill.
    item->autoKill = liveTime > 0.0f;
    item->liveTime = liveTime;
    return item;
}

// Needs a case for each identifier in Ids; one without a case would end up as a bare object.
void Build(engine::GameObject& root, ItemID id) {
    switch (id) {
        case ItemID::CAB: {
            auto* cab = Skill<SkillCAB>(root, id);
            cab->anim =
                Animated(root, Skeleton("CAB", "skill_CAB", {{"animation", SkillTemplates::kCabClip}}));
            // Animated has just added this renderer, so the lookup must follow it.
            cab->render = root.GetComponent<engine::SkeletonRenderer>();
            root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            auto* box = root.AddComponent<engine::BoxCollider2D>();
            // Placed half a unit under its row, it reaches up over the feet of the units standing there.
            box->SetSize({1.6f, 1.0f});
            // The box spans 0.3 to 1.3 above the object's origin. With the origin half a unit
            // under the row, that is 0.2 below the row's height to 0.8 above it.
            box->SetOffset({0.0f, 0.8f});
            box->SetIsTrigger(true);
            break;
        }
        case ItemID::GUN: {
            auto* gun = Skill<SkillGUN>(root, id);
            // "1" must stay first and "2" second, because SkillGUN takes the walk time from index
            // 0 and the aiming time from index 1.
            gun->anim = Animated(
                root, Skeleton("GUN", "skill_GUN",
                               {{"1", SkillTemplates::kGunWalkClip}, {"2", SkillTemplates::kGunShootClip}}));
            // A child of the gunner, so the point where the shot starts moves along with the walk.
            auto* muzzle = engine::GameObject::Create("Sung", root.transform());
            muzzle->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
            gun->boneSung = muzzle->transform();
            break;
        }
        case ItemID::GUN_Bullet: {
            // The 2.5 s live time outlasts the 2 s rise, so a shot that meets nobody finishes its
            // climb before it goes.
            Skill<GUN_Bullet>(root, id, SkillTemplates::kShotLiveTime);
            Trigger(root, 0.25f);
            Look(root, "GUN_Bullet");
            break;
        }
        case ItemID::GUN_Spread_Bullet: {
            Skill<GUN_Spread_Bullet>(root, id, SkillTemplates::kShotLiveTime);
            Trigger(root, 0.2f);
            Look(root, "GUN_Spread_Bullet");
            break;
        }
        case ItemID::BALL: {
            auto* ball = Skill<Skill_BALL>(root, id, SkillTemplates::kBallLiveTime);
            auto* body = root.AddComponent<engine::Rigidbody2D>();
            // Dynamic, unlike the other skill bodies: the launch impulse and the bounces have to
            // move it. Without gravity it flies straight between contacts.
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->SetGravityScale(0.0f);
            body->SetFreezeRotation(true);
            body->SetSharedMaterial(engine::PhysicsMaterial2D{"Bounce", 0.0f, 1.0f});
            ball->myRigidbody2D = body;
            // Not a trigger, since the ball must bounce off the walls; those contacts arrive in
            // OnCollisionEnter2D.
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
            Look(root, "skill_BALL");
            break;
        }
        case ItemID::Skill_ICE_Hit: {
            // This class has no routine to end it, so the live time does; the clip has the same
            // length and plays through once.
            auto* hit = Skill<SKill_Ice_Hit>(root, id, SkillTemplates::kIceHitLiveTime);
            hit->duration = SkillTemplates::kIceHitLiveTime;
            hit->anim = Animated(root, Skeleton("Skill_ICE_Hit", "Skill_ICE_Hit",
                                                {{"animation", SkillTemplates::kIceHitLiveTime}}));
            // No code of the object starts a clip, so it is named here.
            hit->anim->startingAnimation = "animation";
            break;
        }
        case ItemID::ICE: {
            auto* ice = Skill<Skill_ICE>(root, id);
            ice->anim = Animated(root, Skeleton("ICE", "skill_ICE",
                                                {{"Freeze_Start", SkillTemplates::kFreezeStartClip},
                                                 {"Freeze_End", SkillTemplates::kFreezeEndClip}}));
            ice->render = root.GetComponent<engine::SkeletonRenderer>();
            break;
        }
        default:
            break;
    }
}

engine::GameObject* Wall(engine::Transform* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
    auto* wall = engine::GameObject::Create(name, parent);
    // The ball checks the tag of the very object it hits, so each wall needs it as well as the
    // root.
    wall->SetTag(Skill_BALL::kMapColliderTag);
    wall->transform()->SetPosition({centre.x, centre.y, 0.0f});
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetSharedMaterial(engine::PhysicsMaterial2D{"Bounce", 0.0f, 1.0f});
    return wall;
}

}  // namespace

const std::vector<ItemID>& SkillTemplates::Ids() {
    static const std::vector<ItemID> ids{ItemID::CAB,
                                         ItemID::GUN,
                                         ItemID::ICE,
                                         ItemID::BALL,
                                         ItemID::GUN_Bullet,
                                         ItemID::Skill_ICE_Hit,
                                         ItemID::GUN_Spread_Bullet};
    return ids;
}

engine::GameObject* SkillTemplates::Create(ItemID id, engine::Transform* parent) {
    bool known = false;
    for (ItemID i : Ids()) known = known || i == id;
    // Refused before a prefab is made, so Build only sees identifiers from Ids.
    if (!known) return nullptr;
    return Kestor::GameCore::Prefab::Create(
        ItemIDName(id), [id](engine::GameObject& root) { Build(root, id); }, parent);
}

std::vector<engine::GameObject*> SkillTemplates::CreateAll(engine::Transform* parent) {
    std::vector<engine::GameObject*> out;
    for (ItemID id : Ids()) out.push_back(Create(id, parent));
    return out;
}

std::vector<std::string> SkillTemplates::SpriteNames() {
    // Repeats the picture names used in Build, so a new picture goes in both places. The order
    // differs from Ids; do not pair the two by index.
    return {"skill_CAB",     "skill_GUN",  "skill_ICE",        "skill_BALL",
            "Skill_ICE_Hit", "GUN_Bullet", "GUN_Spread_Bullet"};
}

engine::GameObject* SkillTemplates::CreateMapCollider() {
    auto* root = engine::GameObject::Create("MapCollider");
    root->SetTag(Skill_BALL::kMapColliderTag);
    engine::Transform* t = root->transform();
    // With the current walls the middle is (2.8, 8), the width 9.6 and the height 22.
    const float midX = (kWallLeft + kWallRight) / 2, midY = (kWallBottom + kWallTop) / 2;
    const float width = kWallRight - kWallLeft, height = kWallTop - kWallBottom;
    // Must be created first: the ball opens child 0 near its end. It starts inactive because the
    // ball comes in from below.
    Wall(t, "Bottom", {midX, kWallBottom}, {width + 2.0f, 1.0f})->SetActive(false);
    // Moved out by half its thickness, so the inner face lies exactly at kWallLeft. The 2 extra
    // units of length reach the outer edge of the neighbouring walls and close the corners.
    Wall(t, "Left", {kWallLeft - 0.5f, midY}, {1.0f, height + 2.0f});
    Wall(t, "Right", {kWallRight + 0.5f, midY}, {1.0f, height + 2.0f});
    Wall(t, "Top", {midX, kWallTop + 0.5f}, {width + 2.0f, 1.0f});
    return root;
}
