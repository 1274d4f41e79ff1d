/*
 * Tests the two components that map local names to content: ContentAnimation to clips of an
 * Animation, ContentSound to sounds of the audio manager. The local name and the clip's own name
 * differ on purpose ("Show" and "PanelShow"), so a mix-up of the two shows up. Both build on
 * AudioTest for its engine reset and its Frames helper, and animation positions follow from the
 * linear 1 s curve.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ContentAnimation.h"
#include "framework/ContentSound.h"

using engine::Time;

namespace {
// A 1 s loop moving the object from x 0 to 1.
engine::AnimationClipPtr Loop(const std::string& name) {
    auto c = std::make_shared<engine::AnimationClip>(name);
    c->SetCurve("", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 1));
    c->wrapMode = engine::WrapMode::Loop;
    return c;
}

// Offers names to components on the same object. The unsorted pair and the repeated "Tap" show
// what GetClipNames does with them: "Hide" comes before "Show", and "Tap" appears once.
struct Offers : engine::Component, IAnimated, ISounded {
    std::vector<std::string> GetAnimationNames() override { return {"Show", "Hide"}; }
    std::vector<std::string> GetSoundNames() override { return {"Tap", "Tap"}; }
};

ContentAnimation::Clip Named(const std::string& name, engine::AnimationClipPtr clip) {
    ContentAnimation::Clip c(name);
    c.clip = std::move(clip);
    return c;
}
}  // namespace

class ContentAnimationTest : public AudioTest {
protected:
    // Built inactive so the lists are set before the object wakes, as a scene would load it.
    ContentAnimation* Make(bool ignoreTimeScale = false) {
        go = engine::GameObject::Create("Panel");
        anim = go->AddComponent<engine::Animation>();
        // Keeps the animation silent until a test plays something.
        anim->playAutomatically = false;
        // An object under an inactive parent is inactive itself, so the component added below does
        // not wake yet. Activating the holder before the clips are set would wake it with an empty
        // list.
        auto* holder = engine::GameObject::Create("holder");
        holder->SetActive(false);
        go->transform()->SetParent(holder->transform());
        auto* c = go->AddComponent<ContentAnimation>();
        c->clips = {Named("Show", Loop("PanelShow")), Named("Hide", Loop("PanelHide")),
                    Named("Empty", nullptr)};
        c->ignoreTimeScale = ignoreTimeScale;
        c->PutAnimations();
        holder->SetActive(true);
        return c;
    }
    engine::GameObject* go = nullptr;
    engine::Animation* anim = nullptr;
};

TEST_F(ContentAnimationTest, PlaysByLocalNameAndIgnoresUnknownOnes) {
    ContentAnimation* c = Make();
    EXPECT_EQ(anim->GetClipCount(), 2);  // the entry without a clip is left out
    EXPECT_NE(anim->GetState("PanelShow"), nullptr);
    c->Play("Show");
    EXPECT_EQ(c->current_clip, "Show");
    EXPECT_TRUE(c->IsPlaying("Show"));
    c->Play("Nope");
    EXPECT_EQ(c->current_clip, "Show");
    EXPECT_FALSE(c->IsPlaying("Nope"));
    EXPECT_FALSE(c->IsPlaying("Hide"));
    ASSERT_NE((*c)["Hide"], nullptr);
    EXPECT_EQ((*c)["Hide"]->clip->name(), "PanelHide");
    // Stopping an unknown name forgets the current clip but leaves the animation running, so
    // IsPlaying without a name is still true. Only stopping "Show" by its name ends it.
    c->Stop("Nope");
    EXPECT_TRUE(c->current_clip.empty());
    EXPECT_TRUE(c->IsPlaying());
    c->Play("Show");
    c->Stop("Show");
    EXPECT_FALSE(c->IsPlaying());
}

// The returned wait asks the animation each time its predicate is called, so stopping the clip
// from elsewhere ends it too. For an unknown name the predicate is false at once and a waiting
// coroutine would not hang.
TEST_F(ContentAnimationTest, PlayAndWaitLastsWhileTheClipPlays) {
    ContentAnimation* c = Make();
    EXPECT_FALSE(c->PlayAndWait("Nope").predicate());
    engine::WaitWhile wait = c->PlayAndWait("Show");
    EXPECT_TRUE(wait.predicate());
    anim->Stop("PanelShow");
    EXPECT_FALSE(wait.predicate());
}

TEST_F(ContentAnimationTest, IgnoreTimeScaleAdvancesOnlyWhatItStarted) {
    ContentAnimation* c = Make(true);
    c->Play("Show");  // local name "Show", clip "PanelShow"
    Time::SetTimeScale(0);
    // 2 x 0.25 s = 0.5 s of real time puts the 1 s clip, and with it x, at the halfway point
    // although game time stands still.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(anim->GetState("PanelShow")->time(), 0.5f);
    EXPECT_NEAR(go->transform()->localPosition().x, 0.5f, 1e-5f);

    anim->Play("PanelHide");  // started on the animation itself: stands with the game
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(anim->GetState("PanelHide")->time(), 0.0f);
    c->Play("Show");
    c->Stop();  // by the local name it played
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(c->current_clip.empty());
}

// Complete lets a loop run to its end instead of cutting it. At 0.9 s the clip has not come round
// and still plays; the following frames carry it past 1 s, where it is put back to x = 0 and
// stopped.
TEST_F(ContentAnimationTest, CompleteStopsALoopAtItsStart) {
    ContentAnimation* c = Make();
    c->Play("Show");
    Frames(8, 0.1);  // 0.8 of the loop
    c->Complete("Show");
    Frames(1, 0.1);
    EXPECT_TRUE(c->IsPlaying("Show"));
    Frames(2, 0.1);  // wrapped round: set to its start, stopped the frame after
    Frames(1, 0.1);
    EXPECT_FALSE(c->IsPlaying("Show"));
    EXPECT_TRUE(c->current_clip.empty());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
}

TEST_F(ContentAnimationTest, CompleteAndPlayWaitsForSilence) {
    ContentAnimation* c = Make();
    c->Play("Show");
    c->CompleteAndPlay("Hide");  // the key itself names the clip: "Hide" is no clip of the animation
    c->CompleteAndPlay("Nope");
    Frames(2, 0.1);
    // Ends "Show" on the animation itself, which gives the waiting requests the silence they wait
    // for; neither of them starts a clip.
    anim->Stop();
    Frames(2, 0.1);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ContentAnimationTest, RepeatedNameFailsAtCreation) {
    auto* holder = engine::GameObject::Create("holder");
    holder->SetActive(false);
    auto* obj = engine::GameObject::Create("Twice", holder->transform());
    obj->AddComponent<engine::Animation>();
    auto* c = obj->AddComponent<ContentAnimation>();
    // The clips differ and only the local name repeats, which is enough for PutAnimations to
    // throw. The holder stays inactive, so the test makes that call itself and can catch the
    // exception.
    c->clips = {Named("A", Loop("X")), Named("A", Loop("Y"))};
    engine::LogCapture log;
    EXPECT_THROW(c->PutAnimations(), std::invalid_argument);
    obj->AddComponent<Offers>();
    // The names come from the Offers component on the object, not from the component's own list,
    // whose "A" does not appear.
    EXPECT_EQ(c->GetClipNames(), (std::vector<std::string>{"Hide", "Show"}));
}

TEST_F(ContentAnimationTest, ContentSoundPlaysMappedNames) {
    // Needed first, since mapped names are looked up in this manager's catalogue: "click" leads to
    // "UI/Tap", whose clip is counted as "tap".
    MakeManager();
    auto* holder = engine::GameObject::Create("holder");
    holder->SetActive(false);
    auto* obj = engine::GameObject::Create("Button", holder->transform());
    auto* s = obj->AddComponent<ContentSound>();
    s->clips = {ContentSound::Sound("click", "UI/Tap")};
    obj->AddComponent<Offers>();
    holder->SetActive(true);

    engine::LogCapture log;
    s->Play("unknown");  // ignored by default
    EXPECT_TRUE(log.Lines().empty());
    s->Play("click");
    EXPECT_EQ(Plays("tap"), 1);
    EXPECT_EQ(s->GetClipNames(), (std::vector<std::string>{"Tap"}));

    // With the flag off, an unknown name is still not played but is now reported in the log.
    s->onlyDuringSession = false;
    s->Play("unknown");
    EXPECT_TRUE(log.Contains("no sound named \"unknown\""));

    auto* dup = engine::GameObject::Create("Dup", holder->transform());
    auto* d = dup->AddComponent<ContentSound>();
    d->clips = {ContentSound::Sound("a", "x"), ContentSound::Sound("a", "y")};
    // The holder is active by now and the list was filled only after the component was added, so
    // Awake is called by hand to meet the repeated name.
    EXPECT_THROW(d->Awake(), std::invalid_argument);
}
