/*
 * Assembles a unit template as a tree of child objects under one root, from the unit's data
 * record. Build works from the skeleton to the bone followers, then to the animation and
 * controller objects, since later parts are given pointers to earlier ones; the unit, animation
 * driver and controller are prepared last, once the whole tree stands. Create hands Build to the
 * prefab system for one kind, and CreateAll repeats that over the registry's lists. Without a
 * record, Build leaves out the material, skeleton data and ultimate, and the followers use the
 * root bone.
 */
#include "units/UnitTemplate.h"

#include <algorithm>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "framework/Prefab.h"
#include "units/BaseCharacterController.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/UnitSkeleton.h"
#include "units/overlays/CharacterHpBar.h"
#include "units/overlays/CharacterSideMark.h"
#include "units/tasks/AttackTaskCatalog.h"
#include "units/tasks/CharacterDieTask.h"
#include "units/tasks/CharacterEndGameTask.h"
#include "units/tasks/CharacterHitTask.h"
#include "units/tasks/CharacterMoveTask.h"
#include "units/tasks/CharacterPickUpTask.h"
#include "units/tasks/CharacterStunTask.h"
#include "units/tasks/CharacterUltimateSkill.h"
#include "units/tasks/CharacterWaitForStart.h"
#include "units/tasks/ContinueTask.h"
#include "units/tasks/IdleTask.h"
#include "units/tasks/MoveRandomTask.h"

namespace {

engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    return engine::GameObject::Create(name, parent.transform());
}

// The bone of a role, or the fallback name when the data names none.
std::string BoneName(const CharacterData* data, BoneID id, const std::string& fallback) {
    // A missing record and a role without a bone both end in the fallback, so callers need no
    // check of their own.
    const BoneData* bone = data ? data->GetBoneData(id) : nullptr;
    return bone ? bone->name : fallback;
}

// Makes a child of the skeleton object that tracks one bone, and returns its transform so that
// tasks can use it as a starting point without knowing the bone's name.
engine::Transform* Follower(engine::GameObject& skeletonObject, engine::SkeletonAnimation* skeleton,
                            const std::string& name, const std::string& bone) {
    engine::GameObject* go = Child(skeletonObject, name);
    auto* f = go->AddComponent<engine::BoneFollower>();
    f->skeletonRenderer = skeleton;
    f->SetBone(bone);
    // With depth and rotation off, the object takes only its x and y from the bone and is not
    // turned when the bone swings.
    f->followZPosition = false;
    f->followBoneRotation = false;
    return go->transform();
}

template <class T>
T* Task(engine::GameObject& controller, const std::string& name, bool loop = false) {
    T* t = Child(controller, name)->AddComponent<T>();
    // Without the argument the flag stays as the task class set it; it is not forced to false.
    if (loop) t->loop = true;
    return t;
}

}  // namespace

std::string UnitTemplate::TemplateName(ItemID id) {
    return ItemIDName(id);
}

void UnitTemplate::Build(engine::GameObject& root, ItemID id) {
    // May be null, so each use of the record below checks it first.
    const CharacterData* data = CharacterDataManager::Instance().Get(id);
    auto* unit = root.AddComponent<MainCharacter>();
    unit->id = id;
    auto* body = root.AddComponent<engine::BoxCollider2D>();
    body->SetSize(kBodySize);
    // Half the height up puts the bottom edge at the feet: a box 1.4 high with its centre at 0.7
    // spans 0 to 1.4.
    body->SetOffset({0.0f, kBodySize.y / 2});

    engine::GameObject* spine = Child(root, "Spine");
    auto* look = spine->AddComponent<engine::SkeletonRenderer>();
    // The material names the unit's image, as the skeleton's atlas would.
    if (data) look->SetMaterial(data->spineData.skeletonMaterial);
    auto* skeleton = spine->AddComponent<engine::SkeletonAnimation>();
    if (data) skeleton->skeletonDataAsset = UnitSkeleton::For(*data, data->spineData);
    // The weapon is looked up by bone name in the skeleton's list, not by role. Without one, the
    // Weapon follower shares the bone of HandR, which is itself root when the data names none.
    const bool hasWeapon = data && std::find(data->spineData.AllBones.begin(), data->spineData.AllBones.end(),
                                             "weapon") != data->spineData.AllBones.end();
    const std::string handR = BoneName(data, BoneID::TayPhai, "root");
    unit->boneBung = Follower(*spine, skeleton, "Bung", BoneName(data, BoneID::Bung, "root"));
    engine::Transform* boneTay = Follower(*spine, skeleton, "HandR", handR);
    engine::Transform* boneTayXuong =
        Follower(*spine, skeleton, "HandL", BoneName(data, BoneID::TayTrai, "root"));
    engine::Transform* boneVk =
        Follower(*spine, skeleton, "Weapon", hasWeapon ? std::string("weapon") : handR);

    auto* anim = Child(root, "Anim")->AddComponent<CharacterAnim>();
    anim->anim = skeleton;
    Child(root, "HpBar")->AddComponent<CharacterHpBar>()->PrepareTemplate(id);
    Child(root, "SideMark")->AddComponent<CharacterSideMark>()->PrepareTemplate();

    engine::GameObject* controllerObject = Child(root, "Controller");
    auto* controller = controllerObject->AddComponent<Zarnet::BaseCharacterController>();
    // Units leave their marks a little apart; the rest loops for the whole fight.
    Task<Zarnet::CharacterWaitForStart>(*controllerObject, "WaitForStart");
    // The followers must exist by now, as the attack tasks are given their transforms, in the
    // order HandR, HandL, Weapon.
    AttackTaskCatalog::Add(*controllerObject, id, {boneTay, boneTayXuong, boneVk});
    // A kind whose record names a falling strike now and then calls it down instead of swinging.
    if (data && data->ultimateBullet != ItemID::None)
        Task<Zarnet::CharacterUltimateSkill>(*controllerObject, "Ultimate", true)->rate = kUltimateRate;
    Task<Zarnet::CharacterHitTask>(*controllerObject, "Hit");
    Task<Zarnet::CharacterStunTask>(*controllerObject, "Stun");
    Task<Zarnet::CharacterPickUpTask>(*controllerObject, "PickUp");
    Task<Zarnet::ContinueTask>(*controllerObject, "Continue");
    Task<Zarnet::CharacterDieTask>(*controllerObject, "Die");
    Task<Zarnet::CharacterEndGameTask>(*controllerObject, "EndGame");
    Task<Zarnet::MoveRandomTask>(*controllerObject, "MoveRandom", true);
    Task<Zarnet::CharacterMoveTask>(*controllerObject, "Move", true);
    Task<Zarnet::IdleTask>(*controllerObject, "Idle");

    unit->PrepareTemplate();
    anim->PrepareTemplate();
    controller->PrepareTemplate();
}

engine::GameObject* UnitTemplate::Create(ItemID id, engine::Transform* parent) {
    // The id is captured by value, so the builder does not depend on this call's parameter still
    // being alive when it runs.
    return Kestor::GameCore::Prefab::Create(
        TemplateName(id), [id](engine::GameObject& root) { Build(root, id); }, parent);
}

std::vector<engine::GameObject*> UnitTemplate::CreateAll(engine::Transform* parent) {
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    std::vector<engine::GameObject*> out;
    // The list order is the order of the result: melee, then ranged, then bosses. Pointers are
    // used so that the lists are not copied.
    for (const auto* list : {&registry.meelesMergerOrder, &registry.rangesMergerOrder, &registry.bossesData})
        for (const CharacterData& d : *list) out.push_back(Create(d.id, parent));
    return out;
}
