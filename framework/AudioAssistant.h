#pragma once
// The game's music and sound effects, played by name. One looping music source and twenty effect
// sources, created by Init under the manager's object; volumes kept in the preferences
// "Music Volume" and "SFX Volume" (1 when absent). A sound name plays at most once per 0.1 s
// window of real time; music changes with a short real-time fade out and in, and a new change does
// not cut short one under way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/ComponentAssistant.h"

struct MusicTrack {
    std::string name;
    std::string path;
    std::string fullName;  // computed by Init
    engine::AudioClipPtr track;
    int id = 0;
};

struct Sound {
    std::string name;
    std::string path;
    std::string fullName;                     // computed by Init
    std::vector<engine::AudioClipPtr> clips;  // variants of one sound
    int id = 0;
};

class AudioAssistant : public Kestor::GameCore::ComponentAssistant<AudioAssistant> {
public:
    static constexpr int kSoundSourceCount = 20;
    static constexpr float kFadeOut = 0.1f;
    static constexpr float kFadeIn = 0.3f;

    engine::Ref<engine::AudioSource> musicSource;
    std::vector<engine::Ref<engine::AudioSource>> soundSources;
    std::vector<MusicTrack> musics;
    std::vector<Sound> sounds;
    std::optional<std::string> currentMusic;

    static inline std::vector<std::string> mixBuffer;
    static inline float mixBufferClearDelay = 0.1f;

    // path + "/" + name, or name alone without a path.
    static std::string FullName(const std::string& path, const std::string& name);

    void Init();

    // The stored preferences alone, also when no manager exists.
    static void StoreMusicVolume(float value);
    static void StoreSoundVolume(float value);

    float musicVolume() const;
    void SetMusicVolume(float value);
    float soundVolume() const;
    void SetSoundVolume(float value);

    // Switches to the track of that name; its length, or 0 (same name as last time, unknown name).
    float PlayMusic(const std::string& musicName);
    void StopMusic();
    void StopSound();
    // PlaySound(clip) after delay seconds of game time.
    void ShotDelay(const std::string& clip, float delay);
    // Without storing the preference.
    void ChangeMusicVolume(float v);
    void ChangeSoundVolume(float v);

    // On the main manager. The length of the clip played, or 0 when nothing played.
    static float PlaySound(const std::string& clip);
    static float PlaySound(const engine::AudioClipPtr& clip);
    // Loops one variant of the named sound for as long as whileCondition holds.
    static void PlaySoundWhile(const std::string& clip, std::function<bool()> whileCondition);

private:
    engine::Routine WindowRoutine();
    engine::Routine CrossFade(engine::AudioClipPtr clip);
    engine::Routine LoopWhile(engine::Ref<engine::AudioSource> source, engine::AudioClipPtr clip,
                              std::function<bool()> whileCondition);
    engine::Routine DelayedShot(std::string clip, float delay);
    // The first source that is not playing, else the first one.
    engine::AudioSource* PickSource() const;
    // Steps 1 to 4 of a named play: the clip and its source, after the window check.
    bool Prepare(const std::string& clip, engine::AudioClipPtr& chosen, engine::AudioSource*& source);

    uint64_t musicStops_ = 0;  // StopMusic calls; a fade begun before the latest one ends
};
