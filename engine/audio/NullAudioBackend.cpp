/*
 * Simulates playback without sound: each voice is a position in its clip that moves with the
 * clock, and each play leaves a record in a bounded history. Nothing runs in the background;
 * Advance brings all voices up to the present, and calls that depend on timing run it first. That
 * is why it is const and works on mutable state. Live voices sit in a map, and finished ones
 * remain only as records.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

double NullAudioBackend::Now() const {
    return clock_ ? clock_() : Time::realtimeSinceStartup();
}

PlayRecord* NullAudioBackend::Record(VoiceId voice) const {
    // Searches from the newest record back. The result can be null even for a live voice, once the
    // history limit has pushed its record out, so callers check it.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (it->voice == voice) return &*it;
    return nullptr;
}

void NullAudioBackend::End(VoiceId voice, double at, bool stopped) const {
    if (PlayRecord* r = Record(voice)) {
        r->endTime = at;
        r->stopped = stopped;
    }
    voices_.erase(voice);
}

void NullAudioBackend::Advance() const {
    const double now = Now();
    // Ended voices are gathered first and removed after the loop, because End erases from the map
    // being iterated.
    std::vector<std::pair<VoiceId, double>> ended;
    for (auto& [id, v] : voices_) {
        // A clock that steps backwards counts as no time passed.
        const double dt = std::max(0.0, now - v.last);
        if (v.paused || dt == 0) {
            // The timestamp moves on during a pause too, otherwise the paused time would be played
            // in one jump on resuming.
            v.last = now;
            continue;
        }
        const double length = v.clip->length();
        const double step = dt * v.pitch;
        PlayRecord* r = Record(id);
        if (!v.loop && v.position + step >= length) {
            // Finds the exact end inside the step. With length 2, position 1.5, pitch 2 and 1
            // second passed, 0.25 seconds were left, so the voice ends 0.25 after its last update
            // and not at the present time.
            const double left = v.pitch > 0 ? (length - v.position) / v.pitch : 0;
            if (r) r->playedSeconds += left;
            ended.emplace_back(id, v.last + left);
            continue;
        }
        // A loop wraps: length 2, position 1.5 and step 1 give 0.5. The length test keeps fmod
        // from dividing by zero, which would make the position NaN.
        v.position = v.loop && length > 0 ? std::fmod(v.position + step, length) : v.position + step;
        // Counts clock seconds, not clip seconds, so pitch does not scale it.
        if (r) r->playedSeconds += dt;
        v.last = now;
    }
    for (auto& [id, at] : ended) End(id, at, false);
}

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return 0;
    Advance();
    const VoiceId id = next_++;
    const double now = Now();
    Voice v;
    v.clip = request.clip;
    v.last = now;
    v.pitch = request.pitch;
    v.loop = request.loop;
    PlayRecord r;
    r.voice = id;
    r.clip = request.clip->name();
    r.sourceId = request.sourceId;
    r.sourceName = request.sourceName;
    r.startVolume = r.volume = request.volume;
    r.pitch = request.pitch;
    r.loop = request.loop;
    r.oneShot = request.oneShot;
    r.startTime = now;
    history_.push_back(std::move(r));
    if (history_.size() > kMaxHistory) history_.pop_front();
    // A clip without length that does not loop is over as soon as it starts.
    if (!v.loop && v.clip->length() <= 0) {
        // The voice was never added to the map, so this only closes its record. The caller still
        // gets a nonzero id, which reads as finished.
        End(id, now, false);
        return id;
    }
    voices_.emplace(id, std::move(v));
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    // Advancing first lets a voice that already ran out keep its natural end instead of being
    // marked as stopped.
    Advance();
    if (voices_.count(voice)) End(voice, Now(), true);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Advance();
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    // Volume does not affect timing, so no advance is needed here.
    if (!voices_.count(voice)) return;
    if (PlayRecord* r = Record(voice)) r->volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    // Time passed so far must be counted at the old pitch before the new one applies; SetPaused
    // and SetLoop advance first for the same reason.
    Advance();
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.pitch = pitch;
        if (PlayRecord* r = Record(voice)) r->pitch = pitch;
    }
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    Advance();
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.loop = loop;
        if (PlayRecord* r = Record(voice)) r->loop = loop;
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    Advance();
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

double NullAudioBackend::Position(VoiceId voice) const {
    Advance();
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.position;
}

void NullAudioBackend::Update() {
    Advance();
}

const std::deque<PlayRecord>& NullAudioBackend::history() const {
    Advance();
    return history_;
}

const PlayRecord* NullAudioBackend::Find(VoiceId voice) const {
    Advance();
    // The pointer leads into the history and is no longer valid once its record is dropped by the
    // limit or the history is cleared.
    return Record(voice);
}

int NullAudioBackend::PlayCount(const std::string& clip) const {
    // Counts the records still kept, ended plays included, so plays beyond the history limit are
    // not in the result.
    int n = 0;
    for (const auto& r : history_) n += r.clip == clip ? 1 : 0;
    return n;
}

std::vector<PlayRecord> NullAudioBackend::Playing() const {
    Advance();
    std::vector<PlayRecord> out;
    for (const auto& r : history_)
        if (r.playing()) out.push_back(r);
    return out;
}

void NullAudioBackend::ClearHistory() {
    Advance();
    // Voices still sounding keep their records so their end is still noted.
    std::erase_if(history_, [](const PlayRecord& r) { return !r.playing(); });
}

}  // namespace engine
