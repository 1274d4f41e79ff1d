/*
 * Plays music on one source and effects on a pool of sources, with coroutines for the work that
 * spans frames. Init must run first: it makes the sources, starts the window clock and fills the
 * full names that effect lookups compare. A named effect passes through Prepare, which records it
 * in mixBuffer, and then sounds once or loops. PlayMusic hands its clip to CrossFade, which
 * watches musicStops_ to notice a stop.
 */
#include "framework/AudioAssistant.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/CollectionUtil.h"

using engine::AudioClipPtr;
using engine::AudioSource;

namespace {
constexpr const char* kMusicVolume = "Music Volume";
constexpr const char* kSfxVolume = "SFX Volume";

AudioSource* MakeSource(engine::Transform* parent, const std::string& name, bool loop) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetLoop(loop);
    return s;
}
}  // namespace

std::string AudioAssistant::FullName(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
}

void AudioAssistant::Init() {
    // Sources that are already set are kept; only absent ones are created.
    if (!musicSource) musicSource = MakeSource(transform(), "MusicSource", true);
    if (soundSources.empty())
        for (int i = 1; i <= kSoundSourceCount; ++i)
            soundSources.emplace_back(MakeSource(transform(), "SoundSource" + std::to_string(i), false));
    mixBuffer.clear();
    StartCoroutine(WindowRoutine());
    // The setter also writes the value back, so a missing preference is stored as 1.
    SetMusicVolume(engine::PlayerPrefs::GetFloat(kMusicVolume, 1));
    SetSoundVolume(engine::PlayerPrefs::GetFloat(kSfxVolume, 1));
    for (Sound& s : sounds) s.fullName = FullName(s.path, s.name);
    for (MusicTrack& m : musics) m.fullName = FullName(m.path, m.name);
}

engine::Routine AudioAssistant::WindowRoutine() {
    float elapsed = 0;
    for (;;) {
        // The window runs on its own clock and is shared by all names. With frames of 0.04 s,
        // elapsed reaches 0.12 after three steps and the fourth step clears the buffer.
        if (elapsed >= mixBufferClearDelay) {
            mixBuffer.clear();
            elapsed = 0;
        }
        elapsed += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    }
}

float AudioAssistant::musicVolume() const {
    return engine::PlayerPrefs::GetFloat(kMusicVolume, 1);
}

void AudioAssistant::StoreMusicVolume(float value) {
    engine::PlayerPrefs::SetFloat(kMusicVolume, value);
}

void AudioAssistant::StoreSoundVolume(float value) {
    engine::PlayerPrefs::SetFloat(kSfxVolume, value);
}

void AudioAssistant::SetMusicVolume(float value) {
    StoreMusicVolume(value);
    if (musicSource) musicSource->SetVolume(value);
}

float AudioAssistant::soundVolume() const {
    return engine::PlayerPrefs::GetFloat(kSfxVolume, 1);
}

void AudioAssistant::SetSoundVolume(float value) {
    StoreSoundVolume(value);
    ChangeSoundVolume(value);
}

void AudioAssistant::ChangeMusicVolume(float v) {
    if (musicSource) musicSource->SetVolume(v);
}

void AudioAssistant::ChangeSoundVolume(float v) {
    for (auto& s : soundSources)
        if (s) s->SetVolume(v);
}

float AudioAssistant::PlayMusic(const std::string& musicName) {
    // The name is forgotten only by StopMusic, so after a stop the same track can be requested
    // again.
    if (currentMusic && *currentMusic == musicName) return 0;
    currentMusic = musicName;
    // Music is matched by its plain name, while effects are matched by fullName.
    auto it =
        std::find_if(musics.begin(), musics.end(), [&](const MusicTrack& m) { return m.name == musicName; });
    if (it == musics.end()) return 0;
    // A fade already under way runs on: both fade-outs last as long, so the later track still
    // comes in last.
    AudioClipPtr clip = it->track;
    StartCoroutine(CrossFade(clip));
    return clip ? clip->length() : 0;
}

void AudioAssistant::StopMusic() {
    // Every fade under way ends at its next step, so none starts the music again.
    ++musicStops_;
    if (musicSource) musicSource->Stop();
    currentMusic.reset();
}

void AudioAssistant::StopSound() {
    for (auto& s : soundSources)
        if (s) s->Stop();
}

engine::Routine AudioAssistant::CrossFade(AudioClipPtr clip) {
    engine::Ref<AudioSource> source = musicSource;
    if (!source) co_return;
    // A later difference from this copy means that StopMusic ran while the fade was waiting.
    const uint64_t stops = musicStops_;
    if (source->clip()) {
        float remaining = kFadeOut;
        while (remaining > 0) {
            // The stored volume is read again at each step, so a change made during the fade is
            // followed. With 0.05 s of the 0.1 s remaining, the source plays at half of it.
            source->SetVolume(musicVolume() * remaining / kFadeOut);
            remaining -= engine::Time::unscaledDeltaTime();
            co_yield nullptr;
            // The source may have been destroyed during the wait, so it is checked before each
            // further use.
            if (!source || stops != musicStops_) co_return;
        }
    }
    source->SetClip(clip);
    if (!clip) {
        // A track without a clip ends as silence; StopMusic also ends other waiting fades and
        // clears currentMusic.
        StopMusic();
        co_return;
    }
    if (!source->isPlaying()) source->Play();
    float elapsed = 0;
    while (elapsed < kFadeIn) {
        source->SetVolume(musicVolume() * elapsed / kFadeIn);
        elapsed += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
        if (!source || stops != musicStops_) co_return;
    }
    // The last step above stops short of full volume, so the exact stored value is set here.
    source->SetVolume(musicVolume());
}

AudioSource* AudioAssistant::PickSource() const {
    AudioSource* first = nullptr;
    for (auto& r : soundSources) {
        AudioSource* s = r.get();
        if (!s) continue;
        if (!first) first = s;
        if (!s->isPlaying()) return s;
    }
    // With every source busy the first live one is shared; null is returned only when no source is
    // left.
    return first;
}

bool AudioAssistant::Prepare(const std::string& clip, AudioClipPtr& chosen, AudioSource*& source) {
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.fullName == clip; });
    if (it == sounds.end() || it->clips.empty()) return false;
    if (std::find(mixBuffer.begin(), mixBuffer.end(), clip) != mixBuffer.end()) return false;
    // The name is recorded before a clip and source are known, so it uses up its window even if
    // this call then returns false.
    mixBuffer.push_back(clip);
    // A single variant needs no draw: sound on or off leaves the game's random sequence alone.
    chosen = it->clips.size() == 1 ? it->clips.front() : CollectionUtil::GetRandom(it->clips);
    source = PickSource();
    return chosen && source;
}

float AudioAssistant::PlaySound(const std::string& clip) {
    AudioAssistant* m = main();
    if (!m) return 0;
    AudioClipPtr chosen;
    AudioSource* source = nullptr;
    if (!m->Prepare(clip, chosen, source)) return 0;
    source->PlayOneShot(chosen, 1);
    return chosen->length();
}

// A clip passed directly has no name to look up, so it bypasses the window check and may overlap
// itself.
float AudioAssistant::PlaySound(const AudioClipPtr& clip) {
    AudioAssistant* m = main();
    if (!m || !clip) return 0;
    AudioSource* source = m->PickSource();
    if (!source) return 0;
    source->PlayOneShot(clip, 1);
    return clip->length();
}

void AudioAssistant::PlaySoundWhile(const std::string& clip, std::function<bool()> whileCondition) {
    AudioAssistant* m = main();
    if (!m) return;
    AudioClipPtr chosen;
    AudioSource* source = nullptr;
    if (!m->Prepare(clip, chosen, source)) return;
    m->StartCoroutine(m->LoopWhile(source, chosen, std::move(whileCondition)));
}

// The parameters are taken by value because the coroutine outlives the call that started it.
engine::Routine AudioAssistant::LoopWhile(engine::Ref<AudioSource> source, AudioClipPtr clip,
                                          std::function<bool()> whileCondition) {
    source->SetLoop(true);
    source->SetClip(clip);
    source->Play();
    // The condition is first tested after Play, and an empty function ends the loop at once.
    while (whileCondition && whileCondition()) {
        co_yield nullptr;
        if (!source) co_return;
    }
    source->Stop();
    // The source goes back to the pool without clip or loop flag, ready for one-shot effects.
    source->SetClip(nullptr);
    source->SetLoop(false);
}

void AudioAssistant::ShotDelay(const std::string& clip, float delay) {
    StartCoroutine(DelayedShot(clip, delay));
}

engine::Routine AudioAssistant::DelayedShot(std::string clip, float delay) {
    co_yield engine::WaitForSeconds{delay};
    // The window check happens now, when the delay is over, and not when the shot was requested.
    PlaySound(clip);
}
