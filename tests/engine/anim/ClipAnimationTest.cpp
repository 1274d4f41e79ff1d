/*
 * Checks keyframe curves, the clips built from them, and the two players, Animation and Animator,
 * that apply a clip to a GameObject as the engine steps. A clip ties curves to transform
 * properties and adds timed events; a player moves its state's time by the frame's delta and
 * speed, writes the sampled pose, and calls the function a component has bound under the event's
 * name. Playback time comes from stepping the engine by hand in quarter seconds, so poses and
 * event counts can be worked out exactly.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnimFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Slides the object from x 0 to x 4 over 1 s, with "Throw" at 0.5.
AnimationClipPtr Slide(WrapMode wrap = WrapMode::Once) {
    // The curve is a straight line, so x is four times the clip time: 0.25 s gives 1 and 0.5 s
    // gives 2. The tests below rely on these numbers.
    auto c = std::make_shared<AnimationClip>("Slide");
    c->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4));
    c->AddEvent({0.5f, "Throw", "", 0, 0});
    c->wrapMode = wrap;
    return c;
}

// Receives the clip's event and counts the calls. The name bound in Awake must match the event's
// function name exactly, since that string is the only link between them.
struct Thrower : Component {
    int throws = 0;
    void Awake() override { AnimationEvents::Bind(this, "Throw", &Thrower::Throw); }
    void Throw() { ++throws; }
};

}  // namespace

TEST(AnimationCurveTest, EvaluatesKeysTangentsAndWraps) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The infinite tangent leaving the first key makes a step: the value stays 1 right up to the
    // second key, so 0.9 gives 1 and 1 gives 5.
    AnimationCurve stepped({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}});
    AnimationCurve looped = AnimationCurve::Linear(0, 0, 1, 1);
    looped.postWrapMode = CurveWrap::Loop;
    AnimationCurve pingpong = AnimationCurve::Linear(0, 0, 1, 1);
    pingpong.postWrapMode = CurveWrap::PingPong;
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    // Outside its keys a curve holds the end value unless a wrap is set: the line gives 0 at -1
    // and 4 at 3. The ease follows 3t² - 2t³, which is 0.1875 - 0.03125 = 0.15625 at 0.25. At 1.25
    // the loop reads 0.25, while the ping-pong is on its way back and reads 0.75.
    const Case cases[] = {
        {&linear, 1, 2},     {&linear, -1, 0},         {&linear, 3, 4},
        {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&stepped, 0.9f, 1},
        {&stepped, 1, 5},    {&looped, 1.25f, 0.25f},  {&pingpong, 1.25f, 0.75f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << c.t;

    AnimationCurve built;
    // AddKey returns the key's place in time order, not the order of adding: the key at 0 goes in
    // front of the one at 1 and takes index 0.
    EXPECT_EQ(built.AddKey(1, 10), 0);
    EXPECT_EQ(built.AddKey(0, 0), 0);
    EXPECT_EQ(built.AddKey(1, 20), 1);  // replaces the key at 1
    EXPECT_EQ(built.length(), 2);
    EXPECT_FLOAT_EQ(built.Evaluate(1), 20);

    AnimationCurve fromJson;
    // Keys given as time and value alone are joined by straight lines. A slope carried smoothly
    // through the middle key would lift the flat second half above 2 at 1.5.
    from_json(nlohmann::json::parse("[[0, 0], [1, 2], [2, 2]]"), fromJson);
    EXPECT_NEAR(fromJson.Evaluate(0.5f), 1, 1e-5f);
    EXPECT_NEAR(fromJson.Evaluate(1.5f), 2, 1e-5f);
}

// Gives each test an object with the Slide clip and a bound receiver. The objects belong to the
// engine's world, so the raw pointers are not deleted here.
class ClipAnimationTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        go = GameObject::Create("popup");
        anim = go->AddComponent<Animation>();
        anim->AddClip(Slide());
        thrower = go->AddComponent<Thrower>();
    }
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    Thrower* thrower = nullptr;
};

TEST_F(ClipAnimationTest, PlayAdvancesSamplesAndStopsAtTheEnd) {
    // An unknown clip name is answered with false, so callers can tell that nothing was started.
    EXPECT_FALSE(anim->Play("Missing"));
    ASSERT_TRUE(anim->Play("Slide"));
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(anim->GetState("Slide")->time(), 0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.0f);
    // The second frame lands exactly on the event at 0.5 s and fires it. The next frame starts
    // from 0.5, and the event must not fire again; the count is still 1 at the end.
    EXPECT_EQ(thrower->throws, 1);
    Frames(2, 0.25);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 4.0f);  // last pose kept
    EXPECT_FLOAT_EQ(anim->GetState("Slide")->time(), 0.0f);     // rewound
    EXPECT_EQ(thrower->throws, 1);
}

TEST_F(ClipAnimationTest, LoopKeepsCountingTimeAndRepeatsEvents) {
    // The wrap mode is set on this player's state, so it overrides the clip's Once.
    anim->GetState("Slide")->wrapMode = WrapMode::Loop;
    anim->Play("Slide");
    Frames(10, 0.25);
    // The state's time is not folded back into the clip: ten frames give 2.5 s, and only sampling
    // wraps it to 0.5, where x is 2. The event is met at 0.5, 1.5 and 2.5, hence three throws.
    EXPECT_FLOAT_EQ(anim->GetState("Slide")->time(), 2.5f);
    EXPECT_NEAR(std::fmod(anim->GetState("Slide")->time(), anim->GetState("Slide")->length()), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.0f);
    EXPECT_EQ(thrower->throws, 3);
    EXPECT_TRUE(anim->IsPlaying("Slide"));
}

TEST_F(ClipAnimationTest, SpeedTimeScaleAndManualSampling) {
    anim->GetState("Slide")->speed = 2;
    anim->Play("Slide");
    Frames(1, 0.25);
    // At speed 2 one frame of 0.25 s moves the clip by 0.5 s, so x is already 2.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2.0f);
    // With the time scale at 0 the frames still run but add no clip time, so the state stays at
    // 0.5.
    Time::SetTimeScale(0);
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(anim->GetState("Slide")->time(), 0.5f);
    // Moving the state by hand while the game stands (the real-time option of the named players).
    anim->GetState("Slide")->AdvanceBy(0.25f);
    // Sample writes the pose for the time set by hand. The 0.25 s is added as it is, without the
    // speed of 2: 0.5 + 0.25 = 0.75, and x is 3.
    anim->Sample();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 3.0f);
    // Normalized time is a share of the clip's length, here a quarter of 1 s, which puts x back at
    // 1.
    anim->GetState("Slide")->SetNormalizedTime(0.25f);
    anim->Sample();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.0f);
}

TEST_F(ClipAnimationTest, PlayingAnotherClipStopsTheFirst) {
    // This clip has no curves to take a length from, so the length is given directly.
    auto fade = std::make_shared<AnimationClip>("Fade", 0.5f);
    anim->AddClip(fade);
    anim->Play("Slide");
    Frames(1, 0.25);
    anim->Play("Slide");  // already playing: goes on
    // A restart would have put the time back to 0; 0.25 shows that the second Play left the
    // running clip alone.
    EXPECT_FLOAT_EQ(anim->GetState("Slide")->time(), 0.25f);
    anim->Play("Fade");
    EXPECT_FALSE(anim->IsPlaying("Slide"));
    EXPECT_TRUE(anim->IsPlaying("Fade"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ClipAnimationTest, EventWithoutReceiverIsLoggedOnce) {
    // This object has no Thrower, so the event finds nobody bound to its name.
    auto* other = GameObject::Create("bare")->AddComponent<Animation>();
    auto c = Slide(WrapMode::Loop);
    other->AddClip(c);
    other->Play("Slide");
    LogCapture log;
    // Twelve frames are 3 s, so the looping clip meets the event three times, yet the warning may
    // appear only once and not flood the log.
    Frames(12, 0.25);
    EXPECT_EQ(log.Count("'Throw'"), 1u);
}

TEST_F(ClipAnimationTest, DestroyedReceiverIsNotCalled) {
    anim->Play("Slide");
    // The receiver goes before the event is due, and three frames then carry the clip to 0.75 s,
    // past the event at 0.5. A binding that outlived its component would call into freed memory
    // here.
    GameObject::DestroyImmediate(thrower);
    Frames(3, 0.25);  // no crash, nothing to count
    SUCCEED();
}

TEST_F(ClipAnimationTest, ClipsReadFromJson) {
    // No length is given, so it comes from the last key at 0.5 s. After one frame the clip is
    // halfway between 1 and 2, which gives 1.5, and the event at 0.25 has just been reached.
    auto clip = AnimationClipFromJson(nlohmann::json::parse(R"({
        "name": "Pop", "wrapMode": "Loop",
        "curves": [{"property": "localScale.y", "keys": [[0, 1], [0.5, 2]]}],
        "events": [{"time": 0.25, "function": "Throw"}]})"));
    EXPECT_EQ(clip->name(), "Pop");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    anim->AddClip(clip);
    anim->Play("Pop");
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1.5f);
    EXPECT_EQ(thrower->throws, 1);
}

class AnimatorTest : public AnimTest {};

TEST_F(AnimatorTest, PlaysStatesAndReportsTheCurrentClip) {
    // Builds three states: Idle loops, Open hands over to Idle through next, and Close plays at
    // speed 2. Idle is added first, and the Animator starts in it.
    auto controller = std::make_shared<AnimatorController>("Popup");
    auto open = std::make_shared<AnimationClip>("PopupOpen");
    open->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 0, 0.5f, 1));
    auto close = std::make_shared<AnimationClip>("PopupClose", 0.4f);
    auto idle = std::make_shared<AnimationClip>("PopupIdle", 1);
    idle->wrapMode = WrapMode::Loop;
    controller->AddState("Idle", idle);
    controller->AddState("Open", open).next = "Idle";
    controller->AddState("Close", close, 2);

    auto* go = GameObject::Create("popup");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->Play("Open");
    // The state is read before any frame has run, so Play must switch at once and not at the next
    // step.
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Open"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip, open);
    // The controller's states are on layer 0. Asking for layer 1 gives an empty list, not an
    // error.
    EXPECT_TRUE(animator->GetCurrentAnimatorClipInfo(1).empty());

    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
    Frames(1, 0.25);  // the open ends and hands over to Idle
    // The last pose of Open is written in the same frame that moves on to Idle; otherwise the
    // scale would stop short of 1. Idle has no curves, so it leaves the scale there.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->Play("Close");
    // The reported length is playing time and not the clip's own: 0.4 s at speed 2 lasts 0.2 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.2f);  // at speed 2
    LogCapture log;
    // An unknown state is logged and the current one goes on, so a wrong name does not leave the
    // Animator without a state.
    animator->Play("Nope");
    EXPECT_TRUE(log.Contains("no state \"Nope\""));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Close"));
}

TEST_F(AnimatorTest, UnscaledAnimatorMovesWhileGameTimeStands) {
    auto controller = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>("Grow");
    clip->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 0, 1, 1));
    controller->AddState("Grow", clip);
    // Both objects share one controller and one clip, but each Animator keeps its own time, so
    // they can drift apart.
    GameObject* scaled = GameObject::Create("scaled");
    GameObject* unscaled = GameObject::Create("unscaled");
    scaled->AddComponent<Animator>()->SetController(controller);
    auto* a = unscaled->AddComponent<Animator>();
    a->SetController(controller);
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0);
    Frames(2, 0.25);
    // Two frames of 0.25 s move only the unscaled Animator, to 0.5. The scaled one stays at the
    // curve's value for time 0.
    EXPECT_FLOAT_EQ(scaled->transform()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(unscaled->transform()->localScale().x, 0.5f);
}
