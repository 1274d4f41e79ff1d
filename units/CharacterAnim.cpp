/*
 * Drives a unit's skeleton and the effects tied to it. Init picks the skin, subscribes to events
 * and starts an idle loop, which OnStart stops; tasks such as the attack then play entries through
 * PlayAnim. A played entry goes to track 0 and launches a coroutine per effect, which after its
 * delay spawns an item at a bone and then plays a sound. Lookups hand out pointers into the unit
 * data's own lists and rescaling writes into those entries, so everyone holding an entry sees the
 * latest time scale.
 */
#include "units/CharacterAnim.h"

#include <algorithm>
#include <vector>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SortingLayer.h"
#include "framework/AudioAssistant.h"
#include "framework/CollectionUtil.h"
#include "framework/GameEvent.h"
#include "framework/Item.h"
#include "framework/MySortingLayer.h"
#include "framework/WaitForSecondsCache.h"
#include "units/EmitItem.h"
#include "units/IGameManager.h"
#include "units/MainCharacter.h"
#include "units/overlays/IGameScene.h"

namespace {

// Null means "leave the skin as it is": callers only set a skin when they get a name. The pointer
// leads into the data's skin list, so use it at once rather than keep it.
const std::string* SkinAt(const CharacterData* data, int index) {
    if (!data || data->spineData.skins.empty()) return nullptr;
    const auto& skins = data->spineData.skins;
    if (index < 0 || index >= static_cast<int>(skins.size())) return nullptr;
    return &skins[static_cast<size_t>(index)];
}

// The battle of the game scene has ended: victory effects still show, but silently. Elsewhere (a
// tool's fight without the game screen) they keep their sound.
bool BattleOver() {
    const GameState s = IGameManager::CurrentState();
    if (!IGameManager::Instance() || (s != GameState::Win && s != GameState::Lose)) return false;
    return IGameScene::Current() != nullptr;
}

}  // namespace

void CharacterAnim::PrepareTemplate() {
    if (!anim)
        anim = transform()->root()->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!anim) return;
    anim->startingLoop = false;
    if (dataSave) {
        if (const AnimInfo* idle = dataSave->GetAnimInfo(AnimID::Idle); idle && !idle->animDatas.empty())
            anim->startingAnimation = idle->animDatas.front().anim.name;
    }
    render = anim->renderer();
    MySortingLayer::SetSortingLayer(render, SortingLayerID::Character, MySortingLayer::CharacterNormalOrder);
}

void CharacterAnim::Init() {
    BaseCharacterModule::Init();
    Listen(GameEvent::OnUpStarHero, &CharacterAnim::OnUpStar);
    curAnimID = AnimID::None;
    animState = anim ? anim->animationState() : nullptr;
    if (animState) Listen(animState->OnEvent, &CharacterAnim::HandleEvent);
    skeleton = anim ? anim->skeleton() : nullptr;
    if (anim && data) {
        // With exactly two skins the second (index 1) is the starting one; with one skin, or three
        // and more, it is the first.
        const bool twoSkins = data->spineData.skins.size() == 2;
        if (const std::string* skin = SkinAt(data, twoSkins ? 1 : 0)) anim->SetSkin(*skin);
    }
    UpdateLayer();
    GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f);
    // A repeated Init must end the earlier loop first, or two loops would keep replacing each
    // other's animation on track 0.
    if (IE_IdleAnim) StopCoroutine(IE_IdleAnim);
    IE_IdleAnim = StartCoroutine(PlayAnimIdle());
}

void CharacterAnim::OnStart() {
    BaseCharacterModule::OnStart();
    if (IE_IdleAnim) StopCoroutine(IE_IdleAnim);
    // The handle is emptied so that a later Init does not try to stop a routine that has already
    // been stopped.
    IE_IdleAnim = {};
}

void CharacterAnim::SetDirection(Direction d) {
    direction_ = d;
    if (anim) anim->SetFlipX(d != Direction::Right);
}

void CharacterAnim::SetTimeScale(float timeScale) {
    if (anim) anim->timeScale = timeScale;
}

AnimInfo* CharacterAnim::GetAnimInfo(AnimID id, float timeScale) {
    AnimInfo* info = data ? data->GetAnimInfo(id) : nullptr;
    if (info)
        for (AnimData& d : info->animDatas) d.SetTimeScale(timeScale);
    return info;
}

AnimData* CharacterAnim::GetAnimData(AnimID id, AnimDirection attackDirection, float timeScale) {
    AnimInfo* info = GetAnimInfo(id, timeScale);
    if (!info) return nullptr;
    // One draw among the entries facing that way, or among all when none does (no draw when there
    // are none), without building either list.
    auto& entries = info->animDatas;
    const auto facing = [&](const AnimData& d) { return d.direction == attackDirection; };
    const int facingCount = static_cast<int>(std::count_if(entries.begin(), entries.end(), facing));
    if (facingCount == 0) {
        if (entries.empty()) return nullptr;
        return &entries[static_cast<size_t>(CollectionUtil::RandomInt(0, static_cast<int>(entries.size())))];
    }
    // The pick counts down over matching entries only. With three entries of which the first and
    // third match, facingCount is 2; a pick of 1 drops to 0 at the first and returns the third.
    int pick = CollectionUtil::RandomInt(0, facingCount);
    for (AnimData& d : entries)
        if (facing(d) && pick-- == 0) return &d;
    return nullptr;
}

AnimData* CharacterAnim::PlayAnim(AnimData* animData, bool loop, float timeScale, bool playEffect) {
    if (!animData) return nullptr;
    // Set before the animation starts, and left unchanged when animData is null.
    curAnimID = animData->id;
    animData->SetTimeScale(timeScale);
    if (anim) anim->timeScale = timeScale;
    if (animState) {
        if (engine::TrackEntryPtr entry = animState->SetAnimation(0, animData->anim.name, loop))
            entry->SetTrackEnd(kTrackEnd);
    }
    // Effects start even without a skeleton. With playEffect false, only those marked alwayPlay
    // run. Pending copies what each one needs now, since the entry may change before the delay
    // ends.
    for (const AnimEffect& effect : animData->effects)
        if (playEffect || effect.alwayPlay)
            StartCoroutine(IE_PlayEffect(animData->id, effect.delay, Pending(animData->id, effect)));
    return animData;
}

AnimData* CharacterAnim::PlayAnim(AnimID id, bool loop, float timeScale, int animIdx, bool playEffect) {
    AnimInfo* info = GetAnimInfo(id, 1.0f);
    // Idle stands in only for a missing group; a group that exists but is empty gives null on the
    // next line.
    if (!info) info = GetAnimInfo(AnimID::Idle, 1.0f);
    if (!info || info->animDatas.empty()) return nullptr;
    const int n = static_cast<int>(info->animDatas.size());
    // Wraps negative indices too, which % alone would leave negative. With n = 3, index 4 gives 1,
    // and index -1 gives (-1 + 3) % 3 = 2, the last entry.
    const int i = ((animIdx % n) + n) % n;
    return PlayAnim(&info->animDatas[static_cast<size_t>(i)], loop, timeScale, playEffect);
}

void CharacterAnim::PlayEffect(AnimID id, bool playEffect, const AnimEffect& effect) {
    if (playEffect || effect.alwayPlay) StartCoroutine(IE_PlayEffect(id, effect.delay, Pending(id, effect)));
}

CharacterAnim::PendingEffect CharacterAnim::Pending(AnimID id, const AnimEffect& effect) {
    PendingEffect p;
    p.followBone = effect.followBone;
    p.bone = effect.bone;
    p.fxItems.assign(effect.fxItems.begin(), effect.fxItems.end());
    // A death plays no sound.
    if (id != AnimID::Die) p.sounds.assign(effect.sounds.begin(), effect.sounds.end());
    return p;
}

engine::Routine CharacterAnim::IE_PlayEffect(AnimID id, float delay, PendingEffect effect) {
    // Without a delay there is no yield here, so the effect does not wait for a later frame.
    if (delay > 0) co_yield WaitForSecondsCache::Get(delay);
    if (!effect.fxItems.empty() && !effect.bone.empty()) {
        // Read after the delay, so the effect appears where the bone is now and not where it was
        // when the animation began.
        const glm::vec3 p = GetBonePos(effect.bone);
        if (Zarnet::Item* fx = EmitItem(CollectionUtil::GetRandom(effect.fxItems))) {
            auto* follower = fx->GetComponent<engine::BoneFollower>();
            engine::Transform* t = fx->transform();
            if (effect.followBone && anim) {
                t->SetParent(anim->transform());
                // An earlier emission's follower is set up again: a new one would change the pooled
                // instance's make-up, which the pool then reads again at every spawn.
                if (!follower) follower = fx->gameObject()->AddComponent<engine::BoneFollower>();
                follower->skeletonRenderer = anim;
                follower->followXYPosition = true;
                follower->followZPosition = false;
                follower->followBoneRotation = false;
                follower->followLocalScale = false;
                follower->followSkeletonFlip = false;
                follower->SetBone(effect.bone);
            } else {
                // The pooled item may still carry a follower from an earlier use, which would keep
                // dragging it along a bone; this emission must stay where it is put.
                if (follower) engine::GameObject::DestroyImmediate(follower);
                t->SetParent(nullptr);
            }
            // Position, scale and rotation are written after the parent is set, replacing whatever
            // the item kept from its last use or gained from the new parent.
            t->SetPosition(p);
            t->SetLocalScale(direction_ == Direction::Right ? glm::vec3(1, 1, 1) : glm::vec3(-1, 1, 1));
            t->SetRotation(glm::quat(1, 0, 0, 0));
        }
    }
    // Checked after the item is shown and after the delay, so a battle that ends in the meantime
    // silences the sound but keeps the visual.
    if (id == AnimID::Die || BattleOver() || effect.sounds.empty()) co_return;
    AudioAssistant::PlaySound(CollectionUtil::GetRandom(effect.sounds));
}

void CharacterAnim::ClearTracks() {
    if (anim) anim->ResetPose();
}

glm::vec3 CharacterAnim::GetBonePos(const std::string& boneName) const {
    // Without a skeleton the unit's own position stands in for the bone, and without a root the
    // world origin.
    return anim ? anim->GetBoneWorldPosition(boneName) : (rootTf ? rootTf->position() : glm::vec3(0.0f));
}

glm::vec3 CharacterAnim::GetBonePos(BoneID boneID) const {
    const BoneData* bone = dataSave ? dataSave->GetBoneData(boneID) : nullptr;
    if (!bone) return rootTf ? rootTf->position() : transform()->position();
    return GetBonePos(bone->name);
}

void CharacterAnim::UpdateLayer() {
    if (!render) return;
    const float y = rootTf ? rootTf->position().y : transform()->position().y;
    // The cast drops the fraction, so units at nearly the same height share an order: y = 2.2
    // gives 147.8 and y = 2.7 gives 147.3, both 147.
    const int order = static_cast<int>(150.0f - y);
    // Asked every frame by walking units: the layer's name is looked up only when something changes.
    static const int characterLayer =
        engine::SortingLayer::NameToID(MySortingLayer::Get(SortingLayerID::Character));
    if (render->sortingLayerID() == characterLayer && render->sortingOrder() == order) return;
    MySortingLayer::SetSortingLayer(render, SortingLayerID::Character, order);
}

void CharacterAnim::OnUpStar(ItemID /*id*/) {
    // The event's id is ignored, so every player unit re-reads its own skin index whenever any
    // hero gains a star; an index outside the skin list changes nothing.
    if (!root || root->characterSide != CharacterSide::Player || !anim) return;
    if (const std::string* skin = SkinAt(data, root->UserHeroSkinIdx())) anim->SetSkin(*skin);
}

void CharacterAnim::HandleEvent(engine::TrackEntry* /*trackEntry*/, const engine::SkeletonEvent& e) {
    OnHandleEvent.Invoke(e.name);
}

// Runs until stopped, unless there are no idle entries. It keeps pointers into the data's idle
// list, so that list must not be reallocated while the loop runs.
engine::Routine CharacterAnim::PlayAnimIdle() {
    AnimInfo* info = GetAnimInfo(AnimID::Idle, 1.0f);
    if (!info || info->animDatas.empty()) co_return;
    std::vector<AnimData*> entries;
    for (AnimData& d : info->animDatas) entries.push_back(&d);
    AnimData* special = entries.size() > 1 ? entries[1] : nullptr;
    AnimData* current = CollectionUtil::GetRandom(entries);
    while (true) {
        // The second entry plays once, any other three to six times, since the upper bound is
        // exclusive. With two entries this gives, say, five plays of the first, one of the second,
        // then the first again.
        const int repeats = current != special ? CollectionUtil::RandomInt(3, 7) : 1;
        for (int i = 0; i < repeats; ++i) {
            PlayAnim(current, false, 1.0f, true);
            co_yield WaitForSecondsCache::Get(current->duration);
        }
        // Moves on to the first entry that is not the current one; with a single entry none is
        // found and it simply repeats.
        for (AnimData* d : entries) {
            if (d != current) {
                current = d;
                break;
            }
        }
    }
}
