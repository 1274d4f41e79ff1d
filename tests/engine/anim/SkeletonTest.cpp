/*
 * Plays one small hero skeleton frame by frame and checks what comes out: event times, track ends
 * and queueing, bone positions, skins, followers and draw items. Most tests spawn a component on
 * shared data, set an animation on track 0, advance a fixed number of frames and compare with
 * values worked out from the key frames. The fixture's recorder notes at which game time each
 * event arrived. Tests that loop over cases reset the engine at the start of each round, so
 * objects and time start afresh. The last group reads skeleton descriptions directly, without a
 * scene, for error messages, durations and loading from the asset folder.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnimFixture.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/ui/SkeletonGraphic.h"

using namespace engine;
using nlohmann::json;

namespace {

// root -> hip (0, 1) -> arm (1, 0.5). "attack" moves the hip 2 to the right and turns the arm
// 90 degrees over 1 s, with "step" at 0 and "hit" at 0.5.
const char* kHero = R"({
  "name": "hero",
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1},
    {"name": "arm", "parent": "hip", "x": 1, "y": 0.5}
  ],
  "slots": [{"name": "body", "bone": "hip", "attachment": "body"}],
  "skins": [
    {"name": "default", "attachments": {"body": "body_plain"}},
    {"name": "gold", "attachments": {"body": "body_gold"}}
  ],
  "events": [{"name": "hit", "int": 3}, {"name": "step"}],
  "animations": [
    {"name": "attack", "duration": 1,
     "events": [{"time": 0.5, "name": "hit"}, {"time": 0, "name": "step"}],
     "bones": {
       "hip": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 0}]},
       "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}
     }},
    {"name": "idle", "duration": 2}
  ]
})";

// Parsed once and shared by each skeleton the tests spawn, so a test may pose its own skeleton but
// must not rely on data of its own.
std::shared_ptr<const SkeletonData> Hero() {
    static auto data = SkeletonData::FromJson(json::parse(kHero));
    return data;
}

struct Fired {
    std::string name;
    float at;  // game time of the frame
    // The event's own time as the listener received it, which can be earlier than the frame that
    // delivered it.
    float eventTime;
};

}  // namespace

class SkeletonTest : public AnimTest {
protected:
    SkeletonAnimation* Spawn(const std::string& name = "unit") {
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->Initialize(Hero());
        return s;
    }
    // The listener writes into the fixture, so its subscription is kept there too. Call it again
    // after an engine reset, since the spawned component is a new one.
    void Record(SkeletonAnimation* s) {
        recording.push_back(
            s->animationState()->OnEvent.AddListener([this](TrackEntry*, const SkeletonEvent& e) {
                fired.push_back({e.name, Time::time(), e.time});
            }));
    }
    // Gives -1 when the event never fired, which no frame time can equal, so a missing event fails
    // the comparison.
    float FirstTime(const std::string& name) const {
        for (auto& f : fired)
            if (f.name == name) return f.at;
        return -1;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& f : fired) n += f.name == name ? 1 : 0;
        return n;
    }
    std::vector<Fired> fired;
    std::vector<Subscription> recording;
};

TEST_F(SkeletonTest, EventsFireAtTheirTimesScaledByTrackAndComponent) {
    struct Case {
        float trackScale, componentScale, stateScale, expectedHit;
    };
    // The three scales multiply, and "hit" sits at 0.5 s of the animation, so it is due at 0.5 /
    // (track * component * state). For {2, 0.25, 1} the product is 0.5 and the hit comes at 1.0 s.
    const Case cases[] = {
        {1, 1, 1, 0.5f}, {2, 1, 1, 0.25f}, {1, 0.5f, 1, 1.0f}, {2, 0.25f, 1, 1.0f}, {1, 1, 2, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.trackScale << " component " << c.componentScale);
        Engine::Reset();
        // The recorder's list belongs to the fixture and survives the reset; left filled, it would
        // give the next case the first times of this one.
        fired.clear();
        SkeletonAnimation* s = Spawn();
        Record(s);
        s->timeScale = c.componentScale;
        s->animationState()->timeScale = c.stateScale;
        s->animationState()->SetAnimation(0, "attack", false)->timeScale = c.trackScale;
        // Two seconds in steps of an eighth: long enough for the slowest case, whose hit comes at
        // 1 s, and each expected time falls exactly on a frame.
        Frames(16, 0.125);
        EXPECT_FLOAT_EQ(FirstTime("hit"), c.expectedHit);
        EXPECT_EQ(Count("hit"), 1);
        // The key at time 0 fires on the first update, with its own time and values.
        EXPECT_FLOAT_EQ(FirstTime("step"), 0.125f);
        ASSERT_FALSE(fired.empty());
    }
}

TEST_F(SkeletonTest, EventCarriesNameTimeAndValues) {
    SkeletonAnimation* s = Spawn();
    std::vector<SkeletonEvent> seen;
    auto sub2 = s->animationState()->OnEvent.AddListener(
        [&](TrackEntry*, const SkeletonEvent& e) { seen.push_back(e); });
    s->animationState()->SetAnimation(0, "attack", false);
    // 0.625 s in all, just past "hit" at 0.5, so exactly two events have come: "step" first, then
    // "hit".
    Frames(5, 0.125);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "hit");
    EXPECT_FLOAT_EQ(seen[1].time, 0.5f);
    // The 3 is given where the event is declared; the key in the animation names the event only,
    // so the value must be carried over.
    EXPECT_EQ(seen[1].intValue, 3);
}

TEST_F(SkeletonTest, LoopingTrackEndsAtItsEndTime) {
    SkeletonAnimation* s = Spawn();
    Record(s);
    int completes = 0, ends = 0;
    TrackEntryPtr e = s->animationState()->SetAnimation(0, "attack", true);
    auto sub3 = e->Complete.AddListener([&](TrackEntry*) { ++completes; });
    auto sub4 = e->End.AddListener([&](TrackEntry*) { ++ends; });
    // The end falls halfway through the third loop, so it can be told apart from a loop
    // completing.
    e->trackEnd = 2.5f;
    // Nothing has played yet, so the next completion is the end of the first loop.
    EXPECT_FLOAT_EQ(e->TrackComplete(), 1.0f);

    Frames(9, 0.25);  // 2.25 s: still looping
    EXPECT_EQ(s->animationState()->GetCurrent(0), e.get());
    EXPECT_EQ(completes, 2);
    // At 2.25 s two loops are done and the third completes at 3.0, even though the track will end
    // before that. The time inside the animation is 2.25 - 2 = 0.25.
    EXPECT_FLOAT_EQ(e->TrackComplete(), 3.0f);
    EXPECT_NEAR(e->AnimationTime(), 0.25f, 1e-5f);

    // 2.5 s is reached on the first of these frames and 2.75 s on the second. The entry ends once,
    // and the cut-off third loop adds no completion.
    Frames(2, 0.25);
    EXPECT_EQ(s->animationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Count("hit"), 3);   // 0.5, 1.5 and 2.5, the end itself included
    EXPECT_EQ(Count("step"), 3);  // 0, 1 and 2
}

TEST_F(SkeletonTest, HugeEndTimeKeepsALoopGoing) {
    SkeletonAnimation* s = Spawn();
    TrackEntryPtr e = s->animationState()->SetAnimation(0, "attack", true);
    // Far beyond the 10 s played below, so after ten loops the very same entry must still be
    // current.
    e->trackEnd = 2147483648.0f;
    Frames(40, 0.25);
    EXPECT_EQ(s->animationState()->GetCurrent(0), e.get());
}

TEST_F(SkeletonTest, QueuedAnimationStartsAfterDelay) {
    struct Case {
        // The attack before it lasts 1 s, so 0 means a start at 1.0 and -0.25 a start at 0.75.
        // With 1.5 the attack is over half a second before "idle" begins.
        float delay;
        float startsAt;
    };
    // delay <= 0 counts from the end of the entry before; > 0 from its start.
    for (const Case& c : {Case{0, 1.0f}, Case{-0.25f, 0.75f}, Case{0.5f, 0.5f}, Case{1.5f, 1.5f}}) {
        SCOPED_TRACE(c.delay);
        Engine::Reset();
        SkeletonAnimation* s = Spawn();
        float started = -1;
        s->animationState()->SetAnimation(0, "attack", false);
        auto sub5 =
            s->animationState()->AddAnimation(0, "idle", true, c.delay)->Start.AddListener([&](TrackEntry*) {
                // Written by the listener during the frame in which the queued entry starts; it
                // stays -1 if that never happens.
                started = Time::time();
            });
        Frames(8, 0.25);
        EXPECT_FLOAT_EQ(started, c.startsAt);
        ASSERT_NE(s->animationState()->GetCurrent(0), nullptr);
        EXPECT_EQ(s->animationState()->GetCurrent(0)->animationName(), "idle");
        // After 2 s the new entry has run for whatever is left: a start at 0.75 leaves 1.25.
        // Counting from the wrong moment would show up here.
        EXPECT_FLOAT_EQ(s->animationState()->GetCurrent(0)->trackTime, 2.0f - c.startsAt);
    }
}

TEST_F(SkeletonTest, ReplacingClearingAndEmptyingEndTheEntry) {
    SkeletonAnimation* s = Spawn();
    AnimationState* state = s->animationState();
    std::vector<std::string> ended;
    // Listens on the whole state and not on one entry, so the order in which the entries end can
    // be compared.
    auto sub6 = state->End.AddListener([&](TrackEntry* e) { ended.push_back(e->animationName()); });
    state->SetAnimation(0, "attack", true);
    state->SetAnimation(0, "idle", true);
    // The empty animation is an entry like the others: it ends "idle", becomes current with a
    // duration of 0 and has an end of its own when the track is cleared.
    state->SetEmptyAnimation(0, 0);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->animation()->duration, 0);
    state->ClearTrack(0);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"attack", "idle", "<empty>"}));
    // An unknown name gives null and no entry, so callers that chain on the result need to know
    // the animation exists.
    EXPECT_EQ(state->SetAnimation(0, "missing", true), nullptr);
}

TEST_F(SkeletonTest, ListenerMaySetAnimationFromCompletion) {
    SkeletonAnimation* s = Spawn();
    TrackEntryPtr e = s->animationState()->SetAnimation(0, "attack", false);
    // The listener replaces the very entry whose completion is being reported, so the state has to
    // cope with its track changing in the middle of an update.
    auto sub7 =
        e->Complete.AddListener([s](TrackEntry*) { s->animationState()->SetAnimation(0, "idle", true); });
    // The attack completes on the fourth frame, at 1 s; the fifth runs with the replacement in
    // place.
    Frames(5, 0.25);
    ASSERT_NE(s->animationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(s->animationState()->GetCurrent(0)->animationName(), "idle");
}

TEST_F(SkeletonTest, BoneWorldPositionFollowsFlipAndTransform) {
    struct Case {
        const char* name;
        bool flip;
        // Applied scale first, then turn, then move. For the quarter turn (1, 1.5) scales to (2,
        // 3), turns to (-3, 2) and lands on (7, 7) after adding (10, 5). A flip negates x before
        // all of these.
        glm::vec3 position, scale, euler;
        glm::vec3 expected;
    };
    // The arm sits at (1, 1.5) in skeleton space.
    const Case cases[] = {
        {"plain", false, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1.5f, 0}},
        {"flipped", true, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {-1, 1.5f, 0}},
        {"moved and scaled", false, {10, 5, 2}, {2, 2, 1}, {0, 0, 0}, {12, 8, 2}},
        {"flipped, moved and scaled", true, {10, 5, 0}, {2, 2, 1}, {0, 0, 0}, {8, 8, 0}},
        {"turned a quarter", false, {10, 5, 0}, {2, 2, 1}, {0, 0, 90}, {7, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        SkeletonAnimation* s = Spawn();
        s->transform()->SetPosition(c.position);
        s->transform()->SetLocalScale(c.scale);
        s->transform()->SetLocalEulerAngles(c.euler);
        s->SetFlipX(c.flip);
        Frames(1, 0.1);
        // Read after a frame has run, with no animation set, so the bones stand in their setup
        // pose and only the flip and the transform matter.
        const glm::vec3 p = s->GetBoneWorldPosition("arm");
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    }
}

TEST_F(SkeletonTest, PoseFollowsAnimationAndSetupPoseResets) {
    SkeletonAnimation* s = Spawn();
    // A skin other than the default, so that the reset below shows whether it goes back to the
    // chosen skin or to the default one.
    s->SetSkin("gold");
    s->animationState()->SetAnimation(0, "attack", false);
    Frames(2, 0.25);
    Bone* hip = s->skeleton()->FindBone("hip");
    Bone* arm = s->skeleton()->FindBone("arm");
    // Half of the 1 s attack has played: the hip is halfway to 2 and the arm halfway to 90
    // degrees. The arm's own turn leaves its origin alone, so its x is the hip's 1 plus its own 1.
    EXPECT_FLOAT_EQ(hip->x, 1.0f);
    EXPECT_FLOAT_EQ(arm->rotation, 45.0f);
    EXPECT_NEAR(s->GetBoneLocalPosition("arm").x, 2.0f, 1e-5f);
    // Changes the slot by hand, which the reset must undo as well as the bones.
    s->skeleton()->FindSlot("body")->SetAttachment("broken");

    s->SetToSetupPose();
    EXPECT_FLOAT_EQ(hip->x, 0.0f);
    EXPECT_FLOAT_EQ(arm->rotation, 0.0f);
    EXPECT_NEAR(s->GetBoneLocalPosition("arm").x, 1.0f, 1e-5f);
    EXPECT_EQ(s->skeleton()->FindSlot("body")->attachment(), "body_gold");
    // The track still plays: the next frame poses again.
    Frames(1, 0.25);
    // The track went on from 0.5 s to 0.75 s, and 0.75 * 2 = 1.5.
    EXPECT_FLOAT_EQ(hip->x, 1.5f);

    // Unlike the call above, this one drops the track too, so the next frame finds nothing to pose
    // and the hip stays at its setup place.
    s->ResetPose();
    EXPECT_EQ(s->animationState()->GetCurrent(0), nullptr);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(hip->x, 0.0f);
}

TEST_F(SkeletonTest, SkinsByNameOrClampedIndex) {
    SkeletonAnimation* s = Spawn();
    Slot* body = s->skeleton()->FindSlot("body");
    EXPECT_EQ(body->attachment(), "body_plain");
    struct Case {
        int index;
        const char* attachment;
    };
    // Out-of-range indices go to the nearest end: 99 to the last skin, -1 to the first. The order
    // alternates gold and plain, so each call has to change the attachment to pass.
    for (const Case& c :
         {Case{1, "body_gold"}, Case{0, "body_plain"}, Case{99, "body_gold"}, Case{-1, "body_plain"}}) {
        EXPECT_TRUE(s->SetSkin(c.index));
        EXPECT_EQ(body->attachment(), c.attachment) << c.index;
    }
    // A name is not clamped as an index is: an unknown one returns false, logs the name and leaves
    // the current skin on.
    LogCapture log;
    EXPECT_FALSE(s->SetSkin("missing"));
    EXPECT_EQ(body->attachment(), "body_plain");
    EXPECT_TRUE(log.Contains("no skin \"missing\""));
}

TEST_F(SkeletonTest, BoneFollowerKeepsXAndYOnTheBone) {
    SkeletonAnimation* s = Spawn();
    s->transform()->SetPosition({10, 0, 0});
    s->animationState()->SetAnimation(0, "attack", false);

    auto* child = GameObject::Create("fx", s->transform());
    // The z of -3 differs from the bone's, which shows that a follower told not to follow z leaves
    // it as it was.
    child->transform()->SetLocalPosition({0, 0, -3});
    auto* f = child->AddComponent<BoneFollower>();
    f->skeletonRenderer = s;
    f->followZPosition = f->followBoneRotation = f->followLocalScale = f->followSkeletonFlip = false;
    ASSERT_TRUE(f->SetBone("arm"));

    // Not under the skeleton's object, so this follower must be placed in world space, while the
    // child above is compared in its parent's space.
    auto* loose = GameObject::Create("loose");
    loose->transform()->SetPosition({0, 0, 4});
    auto* g = loose->AddComponent<BoneFollower>();
    g->skeletonRenderer = s;
    g->followZPosition = g->followBoneRotation = false;
    g->SetBone("arm");

    Frames(2, 0.25);  // hip at x 1: arm at (2, 1.5) in skeleton space
    EXPECT_NEAR(child->transform()->localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->localPosition().y, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().z, -3.0f);
    // The skeleton stands at x 10 and the arm at 2 within it, hence 12. The child reads just 2,
    // because its parent already carries the 10.
    EXPECT_NEAR(loose->transform()->position().x, 12.0f, 1e-5f);
    EXPECT_FLOAT_EQ(loose->transform()->position().z, 4.0f);

    s->SetFlipX(true);
    Frames(1, 0.25);  // hip at 1.5, flipped: arm at (-2.5, 1.5)
    EXPECT_NEAR(child->transform()->localPosition().x, -2.5f, 1e-5f);
    EXPECT_NEAR(loose->transform()->position().x, 7.5f, 1e-5f);

    // The child hangs below this object and is not read again; only the loose follower is.
    GameObject::Destroy(s->gameObject());
    Frames(1, 0.25);  // the loose follower outlives the skeleton and stays put
    EXPECT_NEAR(loose->transform()->position().x, 7.5f, 1e-5f);
}

// The follower keeps the bone it found; a new skeleton (new data, the old one freed) or a new
// name must send it looking again, even when the new skeleton takes the old one's address.
TEST_F(SkeletonTest, BoneFollowerFindsItsBoneAgainInANewSkeleton) {
    SkeletonAnimation* s = Spawn();
    auto* child = GameObject::Create("fx", s->transform());
    auto* f = child->AddComponent<BoneFollower>();
    f->skeletonRenderer = s;
    f->followZPosition = f->followBoneRotation = f->followLocalScale = f->followSkeletonFlip = false;
    ASSERT_TRUE(f->SetBone("arm"));
    Frames(1, 0.25);
    EXPECT_NEAR(child->transform()->localPosition().x, 1.0f, 1e-5f);

    // The same bone name at another place: the arm now hangs straight from the root at (4, 2), so
    // following the old bone would give 1 and not 4.
    static auto moved = SkeletonData::FromJson(json::parse(R"({
      "name": "moved",
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 4, "y": 2}]
    })"));
    // Swaps the data three times, moved, hero, moved, so the follower has to find a new bone in
    // both directions.
    for (int i = 0; i < 3; ++i) {
        s->Initialize(i % 2 ? Hero() : moved, true);
        Frames(1, 0.25);
        EXPECT_NEAR(child->transform()->localPosition().x, i % 2 ? 1.0f : 4.0f, 1e-5f) << i;
    }

    // The skeleton stays as it is and only the name changes; the root sits at 0 where the arm was
    // at 4.
    ASSERT_TRUE(f->SetBone("root"));
    Frames(1, 0.25);
    EXPECT_NEAR(child->transform()->localPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(f->boneName(), "root");
}

// The follower trusts its last look-up of the skeleton only while the handle is the same and no
// skeleton component went: pointing it elsewhere, clearing it or destroying another skeleton must
// each be seen on the next frame.
TEST_F(SkeletonTest, BoneFollowerFollowsWhicheverSkeletonItNamesNow) {
    SkeletonAnimation* a = Spawn("a");
    SkeletonAnimation* b = Spawn("b");
    SkeletonAnimation* other = Spawn("other");
    a->transform()->SetPosition({10, 0, 0});
    b->transform()->SetPosition({-10, 0, 0});
    auto* loose = GameObject::Create("loose");
    auto* f = loose->AddComponent<BoneFollower>();
    f->followZPosition = f->followBoneRotation = false;
    f->skeletonRenderer = a;
    ASSERT_TRUE(f->SetBone("arm"));  // at (1, 1.5) in the setup pose
    // Reads the position afresh at each call. The expected values below are the skeleton's own x
    // plus the arm's 1.
    auto x = [&] { return loose->transform()->position().x; };

    Frames(1, 0.25);
    EXPECT_NEAR(x(), 11.0f, 1e-5f);
    f->skeletonRenderer = b;
    Frames(1, 0.25);
    EXPECT_NEAR(x(), -9.0f, 1e-5f);
    // With no skeleton named, the follower keeps its last place: b moves to -20 here, yet x stays
    // at -9 until b is named again and gives -19.
    f->skeletonRenderer = nullptr;
    b->transform()->SetPosition({-20, 0, 0});
    Frames(1, 0.25);
    EXPECT_NEAR(x(), -9.0f, 1e-5f);
    f->skeletonRenderer = b;
    Frames(1, 0.25);
    EXPECT_NEAR(x(), -19.0f, 1e-5f);

    // Someone else's skeleton goes. The follower may have to look b up again, but it must not lose
    // it: b moves afterwards and is still followed, to -29.
    GameObject::Destroy(other->gameObject());
    Frames(1, 0.25);
    b->transform()->SetPosition({-30, 0, 0});
    Frames(1, 0.25);
    EXPECT_NEAR(x(), -29.0f, 1e-5f);
    GameObject::Destroy(b->gameObject());
    Frames(1, 0.25);
    // b gone: the follower stays where b last put it, whatever is made after.
    SkeletonAnimation* c = Spawn("c");
    // A follower that wrongly took the new skeleton for b would jump to 41.
    c->transform()->SetPosition({40, 0, 0});
    Frames(2, 0.25);
    EXPECT_NEAR(x(), -29.0f, 1e-5f);
}

// World values are worked out on first read, yet always from the pose of the last update, parents
// first, whichever bone is read first.
TEST_F(SkeletonTest, WorldValuesReadInAnyOrderMatchThePose) {
    // Built straight from the data, with no component or frames, so the test itself decides when
    // the pose is taken over.
    Skeleton skeleton(Hero());
    // Bones are in the order of the description: 0 is the root, 1 the hip, 2 the arm.
    skeleton.bones()[1]->x = 2;
    skeleton.bones()[2]->rotation = 90;
    skeleton.UpdateWorldTransform();
    const Bone& arm = *skeleton.FindBone("arm");
    // The child is read before its parent. The hip at (2, 1) plus the arm's (1, 0.5) gives (3,
    // 1.5), which comes out only if the parent's values are worked out first.
    EXPECT_NEAR(arm.worldX(), 3.0f, 1e-5f);
    EXPECT_NEAR(arm.worldY(), 1.5f, 1e-5f);
    EXPECT_NEAR(arm.WorldRotationX(), 90.0f, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("hip")->worldX(), 2.0f, 1e-5f);

    // The values read above have to be dropped by the next update: the same arm reference must now
    // give the mirrored x, -3.
    skeleton.scaleX = -1;
    skeleton.bones()[2]->rotation = 0;
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(arm.worldX(), -3.0f, 1e-5f);
    EXPECT_NEAR(arm.a(), -1.0f, 1e-5f);
    EXPECT_NEAR(arm.c(), 0.0f, 1e-5f);
}

TEST_F(SkeletonTest, GraphicInUnscaledTimeMovesWhileGameTimeStands) {
    SkeletonAnimation* world = Spawn("world");
    auto* go = GameObject::Create("ui");
    auto* ui = go->AddComponent<SkeletonGraphic>();
    ui->Initialize(Hero());
    world->animationState()->SetAnimation(0, "attack", true);
    ui->animationState()->SetAnimation(0, "attack", true);
    // Stops game time only. Two frames of 0.25 s leave the world skeleton at 0 and take the UI one
    // to 0.5, with no setting made on the UI component.
    Time::SetTimeScale(0);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(world->animationState()->GetCurrent(0)->trackTime, 0.0f);
    EXPECT_FLOAT_EQ(ui->animationState()->GetCurrent(0)->trackTime, 0.5f);
}

TEST_F(SkeletonTest, DrawsOneItemPerShownSlotThroughTheRenderer) {
    SkeletonAnimation* s = Spawn();
    SkeletonRenderer* r = s->renderer();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->hasDrawHook());
    std::vector<DrawItem> items;
    r->CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].sprite, "body_plain");
    EXPECT_EQ(items[0].kind, DrawKind::Skeleton);
    s->skeleton()->FindSlot("body")->SetAttachment("");
    // Emptied between the calls, so the last check sees only what the second one put in.
    items.clear();
    r->CollectDrawItems(items);
    EXPECT_TRUE(items.empty());
}

TEST(SkeletonDataTest, BadDescriptionsNameTheField) {
    // One fault per description, with the path the message has to name. Indices count from 0, so
    // "bones[1].parent" is the second bone, whose parent "c" is not declared. In the last case the
    // key times run backwards, 1 and then 0.5, and the second key is the one named.
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"bones": []})", "skeleton.bones"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "bones[1].parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "bones[1].name"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "events": [{"time": 1, "name": "boom"}]}]})",
         "animations[0].events[0].name"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "x", "bones": {"a": {"rotate":
            [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}]})",
         "animations[0].bones.a.rotate[1].time"},
    };
    for (const Case& c : cases) {
        try {
            SkeletonData::FromJson(json::parse(c.json));
            // Reached only when the faulty description was accepted without an exception.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::invalid_argument& e) {
            // Looks for the path anywhere in the message, so the wording around it may change but
            // the path may not.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(SkeletonDataTest, DurationCoversKeysAndEventsAndOrderIsKept) {
    auto data = SkeletonData::FromJson(json::parse(kHero));
    EXPECT_EQ(data->animations[0].name, "attack");
    EXPECT_EQ(data->animations[1].name, "idle");
    // "idle" has no keys, so its length is the declared 2 s.
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 2.0f);
    auto late = SkeletonData::FromJson(json::parse(
        R"({"bones": [{"name": "a"}], "events": [{"name": "e"}],
            "animations": [{"name": "x", "duration": 0.5, "events": [{"time": 0.75, "name": "e"}]}]})"));
    // Declared as 0.5 s, but its event is at 0.75 s; the longer one wins, or the event would lie
    // past the end.
    EXPECT_FLOAT_EQ(late->animations[0].duration, 0.75f);
}

TEST(SkeletonDataTest, LoadsFromAssetsAndRefusesPathsOutsideThem) {
    const auto dir = std::filesystem::temp_directory_path() / "rowfall_skeleton_test";
    std::filesystem::create_directories(dir / "Spine");
    std::ofstream(dir / "Spine" / "hero.json") << kHero;
    Resources::SetRoot(dir);
    // The cache is shared by the whole process, so it is emptied once the root is set and again at
    // the end, when the files behind it go.
    SkeletonData::ClearCache();
    auto a = SkeletonData::Load("Spine/hero");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "hero");
    // Compares pointers: a second load must return the same data and not an equal copy.
    EXPECT_EQ(SkeletonData::Load("Spine/hero"), a);  // shared
    LogCapture log;
    EXPECT_EQ(SkeletonData::Load("../hero"), nullptr);
    EXPECT_EQ(SkeletonData::Load("Spine/missing"), nullptr);
    // One line for each refused load. The capture starts after the good loads, so nothing of
    // theirs is counted.
    EXPECT_EQ(log.Count("Skeleton"), 2u);
    // The root is global as well: it is put back before the folder is deleted, so later tests do
    // not look there.
    Resources::SetRoot({});
    SkeletonData::ClearCache();
    std::filesystem::remove_all(dir);
}
