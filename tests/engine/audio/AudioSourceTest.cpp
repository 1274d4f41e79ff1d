/*
 * Drives an AudioSource through the engine's frame loop and checks what reaches a null backend,
 * which records voices instead of sounding them. The fixture gives each fixture-based test an
 * emptied engine, a fresh backend and one source on an object named Speaker. Calls on the source
 * start or end voices, Frames moves the clock in fixed steps, and the tests then compare the
 * source's own state with the backend's list of playing voices and its history. The last test
 * covers clips and their registry without an engine.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        backend = &Audio::UseNullBackend();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // With this off, reactivating the object later starts nothing by itself, so the voice
        // counts come from explicit calls.
        source->playOnAwake = false;
    }
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    static AudioClipPtr Clip(const char* name, float length) {
        return std::make_shared<AudioClip>(name, length);
    }

    NullAudioBackend* backend = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInRealTimeEvenWhenGameTimeStands) {
    source->SetClip(Clip("Win", 0.5f));
    source->SetVolume(0.8f);
    // A time scale of 0 freezes game time, yet the clip must still advance by the full frame step.
    Time::SetTimeScale(0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(1, 0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // The clock reaches 0.75 s, past the 0.5 s clip. The record must be cut at the clip's length,
    // not at the frame that noticed the end.
    Frames(2, 0.25);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(backend->history().size(), 1u);
    const PlayRecord& r = backend->history().front();
    EXPECT_EQ(r.clip, "Win");
    EXPECT_EQ(r.sourceName, "Speaker");
    EXPECT_FLOAT_EQ(r.volume, 0.8f);
    EXPECT_DOUBLE_EQ(r.endTime - r.startTime, 0.5);
    EXPECT_DOUBLE_EQ(r.playedSeconds, 0.5);
    // A voice that ran out by itself is not marked stopped; an explicit Stop() marks it, as the
    // loop test shows.
    EXPECT_FALSE(r.stopped);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->SetClip(Clip("Menu", 1));
    source->SetLoop(true);
    source->Play();
    Frames(10, 0.25);
    EXPECT_TRUE(source->isPlaying());
    // Ten frames make 2.5 s, so a 1 s loop stands at 0.5 s, while playedSeconds keeps the whole
    // 2.5.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->history().back().stopped);
    EXPECT_DOUBLE_EQ(backend->history().back().playedSeconds, 2.5);
}

TEST_F(AudioSourceTest, OneShotsLayerOnTheSourceAndFollowItsVolume) {
    source->SetClip(Clip("Music", 10));
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Clip("Shoot", 0.25f), 0.5f);
    source->PlayOneShot(Clip("Coin", 1), 1);
    // Voices are listed in starting order: Music, Shoot, Coin. This is a copy, so the list is
    // fetched again after the volume changes.
    std::vector<PlayRecord> playing = backend->Playing();
    ASSERT_EQ(playing.size(), 3u);
    // The source's 0.5 times the shot's own 0.5 gives 0.25. Raising the source to 1 later lifts
    // the running shot to 0.5.
    EXPECT_FLOAT_EQ(playing[1].volume, 0.25f);
    EXPECT_TRUE(playing[1].oneShot);
    source->SetVolume(1);
    EXPECT_FLOAT_EQ(backend->Playing()[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(backend->Playing()[2].volume, 1.0f);
    Frames(1, 0.5);
    EXPECT_EQ(backend->Playing().size(), 2u);  // the short shot ended
    source->Stop();                            // stops the one-shots too
    EXPECT_TRUE(backend->Playing().empty());
}

TEST_F(AudioSourceTest, NewClipSilencesTheOldOneButNotTheOneShots) {
    source->SetClip(Clip("Menu", 10));
    source->Play();
    source->PlayOneShot(Clip("Coin", 5));
    source->SetClip(source->clip());  // the same clip goes on
    EXPECT_EQ(backend->Playing().size(), 2u);
    // A different clip ends Menu at once but does not start itself, leaving Coin alone until
    // Play().
    source->SetClip(Clip("Battle", 10));
    ASSERT_EQ(backend->Playing().size(), 1u);
    EXPECT_EQ(backend->Playing()[0].clip, "Coin");
    source->Play();
    EXPECT_EQ(backend->Playing().back().clip, "Battle");
}

TEST_F(AudioSourceTest, OneShotAloneMakesTheSourceBusy) {
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(Clip("Shoot", 0.3f));
    EXPECT_TRUE(source->isPlaying());
    // Two steps reach 0.4 s, beyond the 0.3 s shot.
    Frames(2, 0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClip) {
    source->SetClip(Clip("Lose", 1));
    source->Play();
    Frames(1, 0.25);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds pass, twice the clip's length, so a pause that let time run would end it. The
    // position stays at 0.25 and three more quarters finish the second.
    Frames(8, 0.25);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    Frames(3, 0.25);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(backend->history().back().playedSeconds, 1.0);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingStopsEverything) {
    source->SetClip(Clip("Music", 10));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("Shoot", 1));
    source->gameObject()->SetActive(false);
    EXPECT_TRUE(backend->Playing().empty());
    source->Play();  // an inactive source stays silent
    EXPECT_TRUE(backend->Playing().empty());

    source->gameObject()->SetActive(true);
    source->Play();
    EXPECT_EQ(backend->Playing().size(), 1u);
    GameObject::DestroyImmediate(source->gameObject());
    EXPECT_TRUE(backend->Playing().empty());
}

TEST_F(AudioSourceTest, PitchShortensTheClipAndPlayOnAwakeStarts) {
    source->SetClip(Clip("Spawn", 1));
    source->SetPitch(2);
    source->Play();
    // At pitch 2 a 1 s clip lasts 0.5 s, exactly these two frames.
    Frames(2, 0.25);
    EXPECT_FALSE(source->isPlaying());

    auto* go = GameObject::Create("Auto");
    // The object is inactive while the component is added, so the clip is in place before
    // activation triggers the automatic start.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip("Menu", 1));
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheBackendForgetsOldVoices) {
    source->SetClip(Clip("Menu", 5));
    source->Play();
    // The fixture's pointer still refers to the earlier backend, so the new one is asked through
    // its own reference.
    NullAudioBackend& fresh = Audio::UseNullBackend();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(fresh.PlayCount("Menu"), 1);
}

TEST(AudioClipTest, RegistryAndGeneratedSamples) {
    AudioClipRegistry::Clear();
    // 22050 samples at 44100 per second last half a second.
    auto beep = AudioClip::FromSamples("Beep", std::vector<int16_t>(22050, 0), 44100);
    EXPECT_FLOAT_EQ(beep->length(), 0.5f);
    AudioClipRegistry::Register(beep);
    EXPECT_EQ(AudioClipRegistry::Find("Beep"), beep);
    EXPECT_EQ(AudioClipRegistry::Find("Boop"), nullptr);
    // Registering a second clip under a taken name replaces the first, so the length found changes
    // from 0.5 to 2.
    AudioClipRegistry::Register(std::make_shared<AudioClip>("Beep", 2));
    EXPECT_FLOAT_EQ(AudioClipRegistry::Find("Beep")->length(), 2.0f);
    EXPECT_FLOAT_EQ(AudioClip("Bad", -3).length(), 0.0f);
    AudioClipRegistry::Clear();
}
