/*
 * Runs AudioAssistant against the null backend and reads the results from its play history, its
 * list of sounding clips and the sources' volumes. MakeManager builds a manager with a known
 * catalogue, a test plays by name, and Frames steps the engine so that fades, delays and loops
 * move on. Nothing advances between two Frames calls, so a check right after a play call sees what
 * the call did by itself. Many expectations rest on the fixture's clip lengths and on sums of
 * frame times, so changing either shifts them.
 */
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Time;

// The shared fixture under this file's own suite name.
class AudioAssistantTest : public AudioTest {};

// The music source loops and the sound sources do not. Sound sources are named from 1, so index 0
// is "SoundSource1". A full name joins the entry's path and name with a slash: "UI" and "Tap" give
// "UI/Tap".
TEST_F(AudioAssistantTest, InitBuildsTheSourcesAndComputesFullNames) {
    AudioAssistant* m = MakeManager();
    ASSERT_TRUE(m->musicSource);
    EXPECT_EQ(m->musicSource->gameObject()->name(), "MusicSource");
    EXPECT_TRUE(m->musicSource->loop());
    ASSERT_EQ(m->soundSources.size(), 20u);
    EXPECT_EQ(m->soundSources.front()->gameObject()->name(), "SoundSource1");
    EXPECT_EQ(m->soundSources.back()->gameObject()->name(), "SoundSource20");
    EXPECT_FALSE(m->soundSources.front()->loop());
    EXPECT_EQ(m->sounds[1].fullName, "UI/Tap");
    EXPECT_EQ(m->musics[0].fullName, "Music/Menu");
    EXPECT_EQ(AudioAssistant::main(), m);
    // No preference stored: both volumes are 1.
    EXPECT_FLOAT_EQ(m->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m->soundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(m->soundSources[7]->volume(), 1.0f);
}

// A play call returns the clip's length, or 0 when nothing was played. "Tap" lies under the path
// "UI", so its bare name finds nothing. Neither an unknown name nor an entry without clips writes
// to the log.
TEST_F(AudioAssistantTest, SoundsAreFoundByFullNameOnly) {
    MakeManager();
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound("Tap"), 0.0f);
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound("Missing"), 0.0f);
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound("Silent"), 0.0f);  // no clips
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound("UI/Tap"), 0.1f);
    EXPECT_EQ(Plays("tap"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// The cases bracket the window: 1 x 0.05 s is too soon, while 8 x 1/64 = 0.125 s is enough. With
// the time scale at 0 game time stands still, so only real time can reopen the window.
TEST_F(AudioAssistantTest, ANameSoundsOncePerWindowOfRealTime) {
    struct Case {
        const char* name;
        int frames;
        double dt;
        bool playsAgain;
    };
    const Case cases[] = {
        {"same frame", 0, 0.05, false},
        {"0.05 s later", 1, 0.05, false},
        {"0.2 s later", 4, 0.05, true},
        {"0.125 s later at 64 fps", 8, 1.0 / 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an engine and manager that have not yet played "Shoot". Tearing down
        // before setting up keeps the pair balanced with the calls the test framework makes around
        // the body.
        TearDown();
        SetUp();
        MakeManager();
        Time::SetTimeScale(0);  // the window runs in real time
        EXPECT_FLOAT_EQ(AudioAssistant::PlaySound("Shoot"), 0.3f);
        EXPECT_FLOAT_EQ(AudioAssistant::PlaySound("Shoot"), 0.0f);
        Frames(c.frames, c.dt);
        const float again = AudioAssistant::PlaySound("Shoot");
        EXPECT_EQ(again > 0, c.playsAgain);
        // The entry has two variants and either may be picked, so their plays are added up.
        EXPECT_EQ(Plays("shoot_a") + Plays("shoot_b"), c.playsAgain ? 2 : 1);
    }
}

TEST_F(AudioAssistantTest, WithEverySourceBusyASoundLandsOnTheFirst) {
    AudioAssistant* m = MakeManager();
    // Twenty different names are needed, since repeating one within a frame would be swallowed by
    // the window. Their 5 s clips keep all sources busy, as no frame is stepped.
    for (int i = 0; i < 20; ++i) AudioAssistant::PlaySound("Long" + std::to_string(i));
    for (auto& s : m->soundSources) EXPECT_TRUE(s->isPlaying());
    std::vector<std::string> sources;
    for (auto& r : backend->Playing()) sources.push_back(r.sourceName);
    EXPECT_EQ(sources.front(), "SoundSource1");
    EXPECT_EQ(sources.back(), "SoundSource20");

    // "Long20" has not been played yet, so the window lets it through. It starts as a one-shot on
    // the first source, whose own clip goes on: 20 + 1 = 21 sounding.
    AudioAssistant::PlaySound("Long20");
    const engine::PlayRecord& last = backend->history().back();
    EXPECT_EQ(last.sourceName, "SoundSource1");
    EXPECT_TRUE(last.oneShot);
    EXPECT_EQ(backend->Playing().size(), 21u);  // layered, nothing cut off
}

// SetSoundVolume both stores the value and applies it. ChangeSoundVolume touches only the sources,
// so soundVolume() still reports the stored 0.25 while the last source is at 1.
TEST_F(AudioAssistantTest, SoundVolumeReachesEverySource) {
    AudioAssistant* m = MakeManager();
    m->SetSoundVolume(0.25f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SFX Volume", 1), 0.25f);
    AudioAssistant::PlaySound("UI/Tap");
    EXPECT_FLOAT_EQ(backend->history().back().volume, 0.25f);
    m->ChangeSoundVolume(1);  // not stored
    EXPECT_FLOAT_EQ(m->soundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(m->soundSources[19]->volume(), 1.0f);
}

// The first call returns the track's 60 s, the second 0 because that name is already current.
// Without this check a repeated request would fade out and restart the running track.
TEST_F(AudioAssistantTest, PlayingTheSameMusicTwiceSwitchesOnce) {
    AudioAssistant* m = MakeManager();
    EXPECT_FLOAT_EQ(m->PlayMusic("Battle"), 60.0f);
    EXPECT_FLOAT_EQ(m->PlayMusic("Battle"), 0.0f);
    Frames(30, 0.02);
    EXPECT_EQ(Plays("Battle"), 1);
    EXPECT_TRUE(Sounding("Battle"));
    // An unknown name is remembered and leaves the music as it was.
    EXPECT_FLOAT_EQ(m->PlayMusic("Nope"), 0.0f);
    EXPECT_EQ(m->currentMusic, std::optional<std::string>("Nope"));
    Frames(30, 0.02);
    EXPECT_TRUE(Sounding("Battle"));
}

TEST_F(AudioAssistantTest, CrossFadeEndsAtTheStoredMusicVolumeInRealTime) {
    // Stored before the manager is made, so that the value is already there when Init runs.
    engine::PlayerPrefs::SetFloat("Music Volume", 0.5f);
    AudioAssistant* m = MakeManager();
    m->PlayMusic("Menu");
    Frames(20, 0.02);
    // Stops game time, so the 25 x 0.02 = 0.5 s below can complete the cross-fade only if it runs
    // in real time.
    Time::SetTimeScale(0);
    m->PlayMusic("Battle");
    std::vector<float> volumes;
    for (int i = 0; i < 25; ++i) {
        Frames(1, 0.02);
        volumes.push_back(m->musicSource->volume());
    }
    EXPECT_FALSE(Sounding("Menu"));
    EXPECT_TRUE(Sounding("Battle"));
    EXPECT_FLOAT_EQ(m->musicSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(backend->history().back().volume, 0.5f);
    // Down first, then up, never above the stored volume.
    const auto low = std::min_element(volumes.begin(), volumes.end());
    EXPECT_LT(*low, 0.1f);
    for (float v : volumes) EXPECT_LE(v, 0.5f + 1e-6f);
}

namespace {
// The clips the music source started, in order.
std::vector<std::string> MusicStarts(const engine::NullAudioBackend& backend) {
    std::vector<std::string> out;
    // The history keeps plays that have already ended, which the list of sounding clips does not,
    // so a track that was replaced still shows up here.
    for (const auto& r : backend.history())
        if (r.sourceName == "MusicSource") out.push_back(r.clip);
    return out;
}
}  // namespace

TEST_F(AudioAssistantTest, ANewTrackLetsAFadeUnderWayFinishAndComesInLast) {
    AudioAssistant* m = MakeManager();
    m->PlayMusic("Menu");
    // 20 x 0.02 = 0.4 s, enough for Menu's fade-in to end before the next track is asked for.
    Frames(20, 0.02);
    m->PlayMusic("Battle");
    Frames(2, 0.02);  // Menu is fading out
    m->PlayMusic("Victory");
    // Battle's fade-out ends first and brings Battle in; Victory's, two frames later, replaces it.
    Frames(4, 0.02);
    EXPECT_TRUE(Sounding("Battle"));
    Frames(30, 0.02);
    EXPECT_EQ(MusicStarts(*backend), (std::vector<std::string>{"Menu", "Battle", "Victory"}));
    EXPECT_TRUE(Sounding("Victory"));
    EXPECT_FALSE(Sounding("Battle"));
    EXPECT_FLOAT_EQ(m->musicSource->volume(), 1.0f);
}

TEST_F(AudioAssistantTest, AFadeOutStartsFromTheFullMusicVolume) {
    engine::PlayerPrefs::SetFloat("Music Volume", 0.8f);
    AudioAssistant* m = MakeManager();
    m->PlayMusic("Menu");
    Frames(5, 0.02);  // a third into Menu's fade-in
    ASSERT_LT(m->musicSource->volume(), 0.5f);
    m->PlayMusic("Battle");
    // No frame has passed, so the fade-out takes its first step inside the call and lifts the
    // volume from below 0.5 to the stored 0.8.
    EXPECT_FLOAT_EQ(m->musicSource->volume(), 0.8f);
    // After 0.02 s of a 0.1 s fade-out 0.08 s remain, which gives 0.8 x 0.08 / 0.1 = 0.64.
    Frames(1, 0.02);
    // Menu's fade-in steps first, then Battle's fade-out sets the volume of its second step.
    EXPECT_FLOAT_EQ(m->musicSource->volume(), 0.8f * 0.08f / 0.1f);
}

// Two fade-outs are pending at the stop, for Battle and for Victory. Had either survived, it would
// start its track in the 30 frames that follow and show in the history. The stop also clears
// currentMusic; otherwise asking for the same track again would return 0.
TEST_F(AudioAssistantTest, StopMusicAlsoStopsEveryFadeUnderWay) {
    AudioAssistant* m = MakeManager();
    m->PlayMusic("Menu");
    Frames(20, 0.02);
    m->PlayMusic("Battle");
    Frames(1, 0.02);
    m->PlayMusic("Victory");
    Frames(1, 0.02);
    m->StopMusic();
    Frames(30, 0.02);
    EXPECT_TRUE(backend->Playing().empty());
    EXPECT_EQ(MusicStarts(*backend), std::vector<std::string>{"Menu"});
    EXPECT_FALSE(m->currentMusic.has_value());
    EXPECT_FLOAT_EQ(m->PlayMusic("Battle"), 60.0f);  // asked for again after the stop
    Frames(30, 0.02);
    EXPECT_TRUE(Sounding("Battle"));
}

TEST_F(AudioAssistantTest, PlaySoundWhileLoopsUntilTheConditionFails) {
    AudioAssistant* m = MakeManager();
    bool spinning = true;
    AudioAssistant::PlaySoundWhile("Shoot", [&] { return spinning; });
    engine::AudioSource* first = m->soundSources[0].get();
    // 20 x 0.05 = 1 s, more than three lengths of the clip, so only looping can keep the source
    // sounding.
    Frames(20, 0.05);  // far beyond the clip's 0.3 s
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(first->loop());
    spinning = false;
    // One frame is enough for the failed condition to be noticed. The source is then handed back
    // stopped, not looping and without a clip, ready for ordinary sounds.
    Frames(1, 0.05);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(first->loop());
    EXPECT_EQ(first->clip(), nullptr);
}

TEST_F(AudioAssistantTest, ShotDelayWaitsInGameTimeAndClipsPlayWithoutWindow) {
    AudioAssistant* m = MakeManager();
    m->ShotDelay("UI/Tap", 0.5f);
    // 0.4 s is short of the 0.5 s delay and the next two frames reach 0.6 s, so no check falls on
    // the exact moment where rounding would decide.
    Frames(4, 0.1);
    EXPECT_EQ(Plays("tap"), 0);
    Frames(2, 0.1);
    EXPECT_EQ(Plays("tap"), 1);

    // Passing a clip instead of a name bypasses the window, so both calls in the same frame play.
    // A null clip returns 0 and adds no play.
    auto boom = Clip("boom", 0.4f);
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound(boom), 0.4f);
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound(boom), 0.4f);
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound(engine::AudioClipPtr()), 0.0f);
    EXPECT_EQ(Plays("boom"), 2);
    m->StopSound();
    EXPECT_TRUE(backend->Playing().empty());
}
