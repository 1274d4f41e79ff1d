/*
 * Plays skeletal animations on numbered tracks and poses bones from them. The calls that set, add
 * or clear animations change the tracks and push events onto one queue, and Drain delivers it in
 * order once the tracks are consistent. Update moves each track's time forward, hands over to
 * queued entries and collects the events passed on the way. Apply changes no playback state: it
 * reads the times Update left, so it has to run after Update to show the new pose.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/FramePool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxTracks = 64;
// Loop passes walked per update at most: a huge step on a tiny loop must not spin for ages.
constexpr int kMaxPassesPerUpdate = 64;

// Value of a key channel at time t: held before the first and after the last key.
const BoneKey* Segment(const std::vector<BoneKey>& keys, float t, float& alpha) {
    // An alpha of 0 tells Sample to use the returned key alone. This matters for the last key,
    // which has no successor to read.
    alpha = 0;
    // The list must not be empty; Apply checks that for each channel.
    if (t <= keys.front().time) return &keys.front();
    if (t >= keys.back().time) return &keys.back();
    // The early returns leave t strictly between the first and last key, so both neighbours exist.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const BoneKey& k) { return v < k.time; });
    const BoneKey& a = *(it - 1);
    const BoneKey& b = *it;
    if (!a.stepped && b.time > a.time) alpha = (t - a.time) / (b.time - a.time);
    return &a;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

void Sample(const std::vector<BoneKey>& keys, float t, bool angle, float& outA, float& outB) {
    float alpha;
    const BoneKey* k = Segment(keys, t, alpha);
    outA = k->a;
    outB = k->b;
    if (alpha <= 0) return;
    const BoneKey& n = *(k + 1);
    // From 350 to 10 the difference is -340, which becomes 20, so halfway is 360 and not 180.
    // Whole turns between two keys are dropped by fmod. outB stays at the key's value, and Apply
    // ignores it for rotation.
    if (angle) {
        // The short way round.
        float diff = std::fmod(n.a - k->a, 360.0f);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        outA = k->a + diff * alpha;
    } else {
        outA = Lerp(k->a, n.a, alpha);
        outB = Lerp(k->b, n.b, alpha);
    }
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    empty_.name = "<empty>";
}

// Grows the list on demand. The returned reference is valid only until the list grows again or is
// cleared. An index out of range is logged and clamped, so 100 uses track 63.
TrackEntryPtr& AnimationState::TrackSlot(int track) {
    if (track < 0 || track >= kMaxTracks) {
        Debug::LogError("AnimationState: track " + std::to_string(track) + " is out of range");
        track = std::clamp(track, 0, kMaxTracks - 1);
    }
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

TrackEntryPtr AnimationState::NewEntry(int track, const SkeletalAnimation* animation, bool loop) {
    auto e = std::allocate_shared<TrackEntry>(detail::FrameAllocator<TrackEntry>{});
    // The entry does not own the animation, which must stay alive as long as the entry is played.
    e->animation_ = animation;
    // The same clamp as in TrackSlot, so the stored index matches the slot the entry lands in.
    e->trackIndex_ = std::clamp(track, 0, kMaxTracks - 1);
    e->loop = loop;
    e->animationEnd = animation->duration;
    return e;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& animationName, bool loop) {
    const SkeletalAnimation* a = data_->FindAnimation(animationName);
    if (!a) {
        Debug::LogWarning("AnimationState: no animation \"" + animationName + "\" in " + data_->name);
        return nullptr;
    }
    return SetAnimation(track, a, loop);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const SkeletalAnimation* animation, bool loop) {
    if (!animation) return nullptr;
    TrackEntryPtr entry = NewEntry(track, animation, loop);
    SetCurrent(track, entry, true);
    // The listeners run before the caller receives the entry, so a handler added to the returned
    // entry misses this Start. Inside a listener this Drain returns at once, and the outer one
    // delivers the events later.
    Drain();
    return entry;
}

// Only queues the events; the caller has to call Drain once the slot is set.
void AnimationState::SetCurrent(int track, TrackEntryPtr entry, bool interrupt) {
    TrackEntryPtr& slot = TrackSlot(track);
    if (TrackEntryPtr old = slot) {
        // Queued entries of the old one never start.
        old->next_ = nullptr;
        if (interrupt) Push(Kind::Interrupt, old);
        Push(Kind::End, old);
    }
    slot = std::move(entry);
    Push(Kind::Start, slot);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& animationName, bool loop,
                                           float delay) {
    const SkeletalAnimation* a = data_->FindAnimation(animationName);
    if (!a) {
        Debug::LogWarning("AnimationState: no animation \"" + animationName + "\" in " + data_->name);
        return nullptr;
    }
    return AddAnimation(track, a, loop, delay);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const SkeletalAnimation* animation, bool loop,
                                           float delay) {
    if (!animation) return nullptr;
    TrackEntryPtr entry = NewEntry(track, animation, loop);
    TrackEntryPtr& slot = TrackSlot(track);
    // On a free track the entry becomes current right away and its Start is sent now, but Update
    // counts down the delay first and Apply skips it until then.
    if (!slot) {
        entry->delay = std::max(delay, 0.0f);
        SetCurrent(track, entry, false);
        Drain();
        return entry;
    }
    TrackEntry* last = slot.get();
    while (last->next_) last = last->next_.get();
    // The delay is measured on the previous entry's track time. If that entry completes at 2 and
    // mixDuration is 0.2, a delay of 0 becomes 1.8.
    if (delay <= 0) delay = std::max(delay + last->TrackComplete() - entry->mixDuration, 0.0f);
    entry->delay = delay;
    last->next_ = entry;
    return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    // empty_ has no timelines, so Apply writes nothing for this track and the pose from lower
    // tracks stays.
    TrackEntryPtr e = SetAnimation(track, &empty_, false);
    if (e) e->mixDuration = mixDuration;
    return e;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntryPtr e = AddAnimation(track, &empty_, false, delay);
    if (e) e->mixDuration = mixDuration;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    TrackEntryPtr old = std::move(tracks_[static_cast<size_t>(track)]);
    tracks_[static_cast<size_t>(track)] = nullptr;
    if (!old) return;
    old->next_ = nullptr;
    // Clearing sends End without the Interrupt that a replacement sends.
    Push(Kind::End, old);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        TrackEntryPtr old = std::move(tracks_[static_cast<size_t>(i)]);
        tracks_[static_cast<size_t>(i)] = nullptr;
        if (!old) continue;
        old->next_ = nullptr;
        Push(Kind::End, old);
    }
    tracks_.clear();
    // Drained after all tracks are gone, so an animation set by an End listener is not cleared
    // again.
    Drain();
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    // No listener runs before Drain, so only this loop changes the tracks: each slot keeps its
    // entry alive, and a raw pointer spares a shared_ptr copy per track and frame.
    for (TrackEntryPtr& slot : tracks_) {
        TrackEntry* cur = slot.get();
        if (!cur) continue;
        float d = delta * cur->timeScale;
        if (cur->delay > 0) {
            cur->delay -= d;
            if (cur->delay > 0) continue;
            // The part of the step beyond the delay moves the entry: a delay of 0.1 and a step of
            // 0.25 leave 0.15.
            d = -cur->delay;
            cur->delay = 0;
        }
        float to = cur->trackTime + d;
        // Hand over to queued entries whose time has come, carrying the rest of the step.
        while (cur->next_ && to >= cur->next_->delay) {
            const float switchAt = std::min(cur->next_->delay, cur->trackEnd);
            // Events up to the switch are queued before Interrupt and End, so listeners get them
            // in playing order.
            QueueEvents(slot, switchAt);
            cur->trackTime = switchAt;
            // The rest is taken back to unscaled time, then scaled by the new entry. With an old
            // scale of 0.5, 0.25 past the switch is 0.5 unscaled, or 1 for an entry at scale 2.
            // The loop can pass several short entries in one step.
            const float rest = cur->timeScale != 0 ? (to - switchAt) / cur->timeScale : 0;
            cur->next_->delay = 0;
            Push(Kind::Interrupt, slot);
            Push(Kind::End, slot);
            // The queue holds the old entry now.
            slot = std::move(cur->next_);
            Push(Kind::Start, slot);
            cur = slot.get();
            to = rest * cur->timeScale;
        }
        if (to >= cur->trackEnd) {
            QueueEvents(slot, cur->trackEnd);
            cur->trackTime = cur->trackEnd;
            cur->next_ = nullptr;
            Push(Kind::End, slot);
            // The slot is emptied before the events are delivered, so an End listener can start a
            // new animation on the track.
            slot = nullptr;
            continue;
        }
        QueueEvents(slot, to);
        cur->trackTime = to;
    }
    Drain();
}

// Queues the keys and completions after processed_ up to and including to. The open lower end
// makes a key on the border between two updates fire once.
void AnimationState::QueueEvents(const TrackEntryPtr& entry, float to) {
    const float from = entry->processed_;
    // Also covers time that stands still or runs backwards: nothing is sent again.
    if (to <= from) return;
    entry->processed_ = to;
    const SkeletalAnimation& anim = *entry->animation_;
    const float start = entry->animationStart;
    const float duration = entry->animationEnd - start;
    auto pushKeys = [&](float lo, float hi) {
        for (const EventKey& k : anim.events) {
            const float t = k.time - start;
            if (t < 0 || t > duration || t <= lo || t > hi) continue;
            // k.event must be a valid index into the events of the skeleton data.
            const EventData& def = data_->events[static_cast<size_t>(k.event)];
            Push(Kind::Key, entry, SkeletonEvent{def.name, k.time, k.intValue, k.floatValue, k.stringValue});
        }
    };
    // With duration 1, going from 0.8 to 2.3 takes the rest of pass 0, all of pass 1 and pass 2 up
    // to 0.3, with Complete at 1 and 2. A duration of 0 would divide by zero, so such an entry is
    // handled below.
    if (entry->loop && duration > 0) {
        double pass = std::floor(std::max(from, 0.0f) / duration);
        // The comparison includes equality so that a key at time 0 fires when to lands exactly on
        // the start of a pass; the next call would exclude it. Passes beyond the limit are skipped
        // for good, as processed_ has already moved to the end of the step.
        for (int n = 0; n < kMaxPassesPerUpdate && pass * duration <= to; ++n, pass += 1) {
            const double base = pass * duration;
            pushKeys(static_cast<float>(from - base),
                     static_cast<float>(std::min<double>(to - base, duration)));
            const double passEnd = base + duration;
            if (from < passEnd && to >= passEnd) Push(Kind::Complete, entry);
        }
        return;
    }
    pushKeys(from, std::min(to, duration));
    // Track time runs on past the duration, so the flag keeps later updates from completing the
    // entry again.
    if (!entry->completedOnce_ && to >= duration) {
        entry->completedOnce_ = true;
        Push(Kind::Complete, entry);
    }
}

void AnimationState::Push(Kind kind, const TrackEntryPtr& entry, SkeletonEvent e) {
    // The queue shares ownership, so an entry that has left its track lives until its listeners
    // have run.
    queue_.push_back({kind, entry, std::move(e)});
}

void AnimationState::Drain() {
    // A listener that changes tracks gets here again. Its events are already in the queue, and the
    // outer loop, which reads the size anew each time, delivers them after the earlier ones.
    if (draining_) return;
    draining_ = true;
    while (queueHead_ < queue_.size()) {
        // Moved out first, since a listener may push and reallocate the queue.
        Queued q = std::move(queue_[queueHead_++]);
        TrackEntry* e = q.entry.get();
        switch (q.kind) {
            case Kind::Start:
                e->Start.Invoke(e);
                Start.Invoke(e);
                break;
            case Kind::Interrupt:
                e->Interrupt.Invoke(e);
                Interrupt.Invoke(e);
                break;
            case Kind::Complete:
                e->Complete.Invoke(e);
                Complete.Invoke(e);
                break;
            case Kind::End:
                e->End.Invoke(e);
                End.Invoke(e);
                break;
            case Kind::Key:
                e->OnEvent.Invoke(e, q.event);
                OnEvent.Invoke(e, q.event);
                break;
        }
    }
    queue_.clear();
    queueHead_ = 0;
    draining_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const TrackEntryPtr& entry : tracks_) {
        if (!entry || entry->delay > 0) continue;
        const float t = entry->AnimationTime();
        for (const BoneTimeline& tl : entry->animation_->timelines) {
            // Timelines for bones this skeleton does not have are skipped.
            if (tl.bone < 0 || tl.bone >= static_cast<int>(skeleton.bones().size())) continue;
            Bone& bone = *skeleton.bones()[static_cast<size_t>(tl.bone)];
            const BoneData& setup = bone.data();
            float a, b;
            if (!tl.rotate.empty()) {
                Sample(tl.rotate, t, true, a, b);
                // Keys are relative to the setup pose: rotation and position are added, scale is
                // multiplied, so a setup scale of 2 with a key of 1.5 gives 3. Each track starts
                // from the setup and not from the current pose, so the last track with keys for a
                // channel replaces the earlier result.
                bone.rotation = setup.rotation + a;
            }
            if (!tl.translate.empty()) {
                Sample(tl.translate, t, false, a, b);
                bone.x = setup.x + a;
                bone.y = setup.y + b;
            }
            if (!tl.scale.empty()) {
                Sample(tl.scale, t, false, a, b);
                bone.scaleX = setup.scaleX * a;
                bone.scaleY = setup.scaleY * b;
            }
        }
    }
}

}  // namespace engine
