#pragma once
// Tracks of skeletal animations. Each track plays one entry and may queue more; higher tracks pose
// over lower ones. Update advances time and queues start, complete, end and key events; they are
// delivered after the update (listeners of the entry first, then of the state), so listeners can
// set new animations safely.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float timeScale = 1;

    // Replaces whatever plays on the track (ending it) and drops its queue. Null (and logged)
    // for an unknown animation.
    TrackEntryPtr SetAnimation(int track, const std::string& animationName, bool loop);
    TrackEntryPtr SetAnimation(int track, const SkeletalAnimation* animation, bool loop);
    // Queues after the last entry of the track. delay <= 0: when that entry completes, plus delay.
    TrackEntryPtr AddAnimation(int track, const std::string& animationName, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const SkeletalAnimation* animation, bool loop, float delay);
    // An animation without keys that holds the track.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    const std::vector<TrackEntryPtr>& tracks() const { return tracks_; }

    void Update(float delta);
    // Poses the skeleton's bones from the current entries (bones without keys keep their pose).
    void Apply(Skeleton& skeleton) const;

    Event<TrackEntry*> Start;
    Event<TrackEntry*> Interrupt;
    Event<TrackEntry*> Complete;
    Event<TrackEntry*> End;
    Event<TrackEntry*, const SkeletonEvent&> OnEvent;

    const SkeletonData& data() const { return *data_; }

private:
    enum class Kind { Start, Interrupt, Complete, End, Key };
    struct Queued {
        Kind kind;
        TrackEntryPtr entry;
        SkeletonEvent event;
    };

    TrackEntryPtr NewEntry(int track, const SkeletalAnimation* animation, bool loop);
    void SetCurrent(int track, TrackEntryPtr entry, bool interrupt);
    void QueueEvents(const TrackEntryPtr& entry, float to);
    void Push(Kind kind, const TrackEntryPtr& entry, SkeletonEvent e = {});
    void Drain();
    TrackEntryPtr& TrackSlot(int track);

    std::shared_ptr<const SkeletonData> data_;
    SkeletalAnimation empty_;
    std::vector<TrackEntryPtr> tracks_;
    // Drained from queueHead_; a vector keeps its room between frames, where a deque frees it.
    std::vector<Queued> queue_;
    size_t queueHead_ = 0;
    bool draining_ = false;
};

}  // namespace engine
