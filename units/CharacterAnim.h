#pragma once
// The animation module of a unit: it chooses the skin, cycles the idle animations while the unit
// waits for the battle, plays the unit data's animation entries at a chosen time scale, starts the
// effects and sounds of an entry at its bones, relays the skeleton's events by name, faces the unit
// and sets its draw order from its height on the board.
#include <string>

#include <glm/vec3.hpp>

#include "data/AnimData.h"
#include "engine/core/BlockVector.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "framework/Direction.h"
#include "framework/ItemID.h"
#include "units/BaseCharacterModule.h"

namespace engine {
class AnimationState;
class Renderer;
class Skeleton;
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine

class CharacterAnim : public Zarnet::BaseCharacterModule {
public:
    // Track entries of a played animation never end by themselves.
    static constexpr float kTrackEnd = 2147483648.0f;

    // Template data: the unit's skeleton and the renderer that draws it.
    engine::SkeletonAnimation* anim = nullptr;
    engine::Renderer* render = nullptr;
    // Taken from the skeleton at every Init.
    engine::AnimationState* animState = nullptr;
    engine::Skeleton* skeleton = nullptr;
    // Raised with the name of every animation event of the skeleton.
    engine::Event<std::string> OnHandleEvent;
    AnimID curAnimID = AnimID::None;
    engine::Coroutine IE_IdleAnim;

    // The editor step of a unit template: the skeleton, its first idle and the draw layer.
    void PrepareTemplate();

    void Init() override;
    void OnStart() override;

    // Right faces the skeleton as drawn; every other facing flips it.
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    // The skeleton's own speed (stun and pick-up slow it down).
    void SetTimeScale(float timeScale);

    // The data copy's group of that kind, every entry rescaled to timeScale; null when missing.
    AnimInfo* GetAnimInfo(AnimID id, float timeScale);
    // A random entry of the group facing attackDirection, else of the whole group.
    AnimData* GetAnimData(AnimID id, AnimDirection attackDirection, float timeScale);
    AnimData* PlayAnim(AnimData* animData, bool loop, float timeScale, bool playEffect);
    // The entry at animIdx (modulo the group's size) of the kind, or of Idle when the data lacks it.
    AnimData* PlayAnim(AnimID id, bool loop, float timeScale, int animIdx, bool playEffect);
    void PlayEffect(AnimID id, bool playEffect, const AnimEffect& effect);
    void ClearTracks();

    glm::vec3 GetBonePos(const std::string& boneName) const;
    glm::vec3 GetBonePos(BoneID boneID) const;
    // Lower units are drawn in front: order 150 - y on the Character layer.
    void UpdateLayer();

    void OnUpStar(ItemID id);
    void HandleEvent(engine::TrackEntry* trackEntry, const engine::SkeletonEvent& e);

private:
    // What an effect still needs once its delay is over. The unit's data may be replaced or
    // rescaled meanwhile, so it is a copy, in block memory: a death mid-fight then does not reach
    // the system heap.
    struct PendingEffect {
        bool followBone = false;
        std::string bone;
        engine::BlockVector<ItemID> fxItems;
        engine::BlockVector<std::string> sounds;  // empty when none would be played
    };
    static PendingEffect Pending(AnimID id, const AnimEffect& effect);
    // Shows one effect after its delay.
    engine::Routine IE_PlayEffect(AnimID id, float delay, PendingEffect effect);

    engine::Routine PlayAnimIdle();

    Direction direction_ = Direction::Len;
};
