// The tutorials over the game screen as the game builds it: the first level's script step by step
// (what it lifts above the blocker, what the blocker keeps from the pointer, where the hand points),
// when each tutorial is due, and what the profile records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "screens/TutItem.h"
#include "screens/TutorialManager.h"
#include "screens/TutorialTemplates.h"
#include "tests/screens/GameSceneFixture.h"

namespace screens_test {
namespace {

using ItemID::A;
constexpr double kDt = 1.0 / 60.0;

// Builds the real game screen with the tutorial service over it and offers probes for what a
// player could see and press: which object a tap reaches first, whether a control sits under the
// blocker, and what the hand plays.
class TutorialManagerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A session count of 0 marks the first session, the one in which the first level's script
        // runs; tests that want no script raise it before making the scene.
        User::Instance().SetSessionCount(0);
        SetGold(5000);
    }

    void MakeTutorialScene(bool bonus = false) {
        // The service is made before the scene, because the tests expect a due tutorial to be
        // showing as soon as MakeScene returns.
        tutorial = TutorialTemplates::CreateService();
        MakeScene(bonus);
    }

    engine::GameObject* Blocker() const { return tutorial->blockRaycast->gameObject(); }
    bool BlockerShown() const { return Blocker()->activeInHierarchy(); }
    // A step lifts a control by making it a child of the blocker, so that it is drawn over the
    // blocker and gets the taps first. The parent therefore tells whether the control is lifted.
    bool Lifted(const engine::Component* c) const {
        return c->transform()->parent() == Blocker()->transform();
    }
    // What a tap at the control's centre reaches first.
    static engine::GameObject* TopHit(const engine::Component* c) {
        const auto hits = engine::EventSystem::RaycastAll(ScreenPoint(c));
        // The hits come with the topmost first; null means that the tap reaches nothing.
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
    std::string HandAnimation() const {
        const engine::TrackEntry* t = tutorial->handSke->animationState()->GetCurrent(0);
        // An empty name stands for a track with nothing playing, so a comparison with an expected
        // name fails instead of reading a null track.
        return t && t->animation() ? t->animation()->name : "";
    }
    // The cast rounds down, so one frame is added to keep the wait from ending early: 0.5 s runs
    // 31 frames.
    static void Wait(double seconds) { Frames(static_cast<int>(seconds / kDt) + 1, kDt); }
    static Slot* Cell(int x, int y) {
        // The list is static and may hold references to slots that are gone, so those are skipped.
        // Null means that no player slot has that position.
        for (const auto& ref : Slot::allPlayerSlots)
            if (Slot* s = ref.get(); s && s->position() == int2(x, y)) return s;
        return nullptr;
    }
    glm::vec2 BoardPoint(const Slot* cell) const {
        // Board cells lie in the world and go through the main camera, unlike the controls on the
        // canvas, whose points come from ScreenPoint.
        const glm::vec3 p = manager->mainCamera->WorldToScreenPoint(cell->transform()->position());
        return {p.x, p.y};
    }
    // The blocker takes the taps meant for the controls the step leaves below it.
    void ExpectOthersBlocked() const {
        for (const engine::Component* other : {static_cast<engine::Component*>(screen->btnSetting.get()),
                                               static_cast<engine::Component*>(screen->btnCard.get())})
            EXPECT_EQ(TopHit(other), Blocker()) << other->gameObject()->name() << " is reachable";
    }
    static bool Completed(TutID id) { return User::Instance().IsCompletedTutID(id); }
    // Counts the entries instead of asking whether one exists, so a tutorial recorded twice is
    // noticed.
    static size_t Recorded(TutID id) {
        const auto& done = User::Instance().userData.completedTutID;
        return static_cast<size_t>(std::count(done.begin(), done.end(), static_cast<int>(id)));
    }

    TutorialManager* tutorial = nullptr;
};

// Everything about a control's place that lifting could disturb. The defaulted comparison is
// exact, floats included, so a control has to get its saved values back, not values worked out
// again.
struct Place {
    engine::Transform* parent;
    int index;
    glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    bool operator==(const Place&) const = default;
};
Place PlaceOf(const engine::Component* c) {
    const auto* r = engine::RectTransform::Of(c->transform());
    return {c->transform()->parent(), c->transform()->GetSiblingIndex(),
            r->anchorMin(),           r->anchorMax(),
            r->offsetMin(),           r->offsetMax()};
}

// Plays the whole script in order, and each stage relies on the one before: buy the hero, drag it
// to the lit cell, press Play. Between the stages the tutorial pauses, and the test waits just as
// long.
TEST_F(TutorialManagerTest, TheFirstLevelScriptLiftsOneControlAtATimeUntilPlay) {
    MakeTutorialScene();
    engine::Button* buy = screen->btnBuyMeele.get();

    // 1: the melee buy button over the dark blocker, the hand tapping on it; nothing else to press.
    ASSERT_EQ(tutorial->showingTutID, TutID::Level1);
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(tutorial->blockRaycast->color(), tutorial->dark);
    EXPECT_TRUE(Lifted(buy));
    // The buy button itself is hit although the blocker covers the screen, which shows that the
    // lift works for the pointer and not just for the eye.
    EXPECT_EQ(TopHit(buy), buy->gameObject());
    ExpectOthersBlocked();
    EXPECT_FALSE(Shown(screen->btnBuyRange.get()));
    EXPECT_FALSE(Shown(screen->btnPlay.get())) << "the screen's own start leaves Play to the tutorial";
    EXPECT_FALSE(Shown(screen->btnShop.get()));
    EXPECT_TRUE(tutorial->hand->activeInHierarchy());
    EXPECT_EQ(HandAnimation(), "click");
    EXPECT_NEAR(glm::distance(tutorial->hand->transform()->position(), buy->transform()->position()), 0.0f,
                0.01f);

    // The tap buys the hero at (2, 0) and puts the button back exactly where it was.
    Tap(buy);
    // One tap must serve both the tutorial and the button's ordinary purchase; the two checks
    // cover one side each.
    ASSERT_TRUE(tutorial->stepDone);
    ASSERT_NE(UnitAt(int2(2, 0)), nullptr) << "the tap also bought the hero";
    EXPECT_EQ(PlaceOf(buy).parent, screen->btnBuyRange->transform()->parent());
    EXPECT_FALSE(Shown(buy)) << "hidden once bought";
    EXPECT_FALSE(tutorial->hand->activeSelf());
    EXPECT_EQ(tutorial->tutorialCell(), nullptr) << "the move step waits half a second";

    // 3: the hero's move, the target cell lit, the hand on the hero over a clear blocker.
    Wait(TutorialManager::kStepPause);
    Slot* target = Cell(2, 2);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(tutorial->tutorialCell(), target);
    EXPECT_TRUE(target->highlight->activeSelf());
    EXPECT_EQ(tutorial->blockRaycast->color(), tutorial->white);
    EXPECT_TRUE(BlockerShown());
    ExpectOthersBlocked();
    EXPECT_EQ(HandAnimation(), "meger");
    EXPECT_TRUE(tutorial->hand->activeInHierarchy());
    // The hand is on a canvas and the hero on the board, so the two are compared in screen pixels,
    // with two pixels allowed.
    EXPECT_LT(glm::distance(ScreenPoint(tutorial->hand->transform()), BoardPoint(Cell(2, 0))), 2.0f)
        << "the hand starts on the bought hero";

    // The drag of the hero (the board under the blocker takes the pointer): the blocker goes.
    input.Press(BoardPoint(Cell(2, 0)).x, BoardPoint(Cell(2, 0)).y)
        .NextFrame()
        .MoveTo(BoardPoint(target).x, BoardPoint(target).y)
        .NextFrame()
        .Release(BoardPoint(target).x, BoardPoint(target).y);
    Frames(4, kDt);
    ASSERT_NE(UnitAt(int2(2, 2)), nullptr) << "the hero moved";
    EXPECT_FALSE(BlockerShown());
    // No tutorial is showing between the drag and the last hint; the hint for Play comes after
    // another pause.
    EXPECT_EQ(tutorial->showingTutID, TutID::None);
    EXPECT_FALSE(target->highlight->activeSelf());
    EXPECT_FALSE(Shown(screen->btnBuyMeele.get()));
    EXPECT_FALSE(Shown(screen->btnBuyRange.get()));

    // 5: the hand on Play, in front of everything; Play is the way on.
    FirebaseManager::ClearCalls();
    Wait(TutorialManager::kStepPause);
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(tutorial->isShowing);
    EXPECT_TRUE(Shown(screen->btnPlay.get()));
    // The blocker is hidden by now and would hide its children too, so the hand has moved out to
    // the tutorial's own transform.
    EXPECT_EQ(tutorial->hand->transform()->parent(), tutorial->transform());
    EXPECT_TRUE(tutorial->hand->activeInHierarchy());
    EXPECT_LT(glm::distance(ScreenPoint(tutorial->hand->transform()), ScreenPoint(screen->btnPlay.get())),
              2.0f);
    const auto& calls = FirebaseManager::Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const FirebaseManager::Call& c) { return c.event == "tutorial_complete"; }),
              1);
    EXPECT_FALSE(Completed(TutID::Level1)) << "recorded when the battle starts";

    Tap(screen->btnPlay.get());
    EXPECT_EQ(manager->state(), GameState::Playing);
    EXPECT_EQ(Recorded(TutID::Level1), 1u);
    // Once Play is pressed the hand goes back under the blocker, ready for another tutorial, and
    // is hidden along with it.
    EXPECT_EQ(tutorial->hand->transform()->parent(), Blocker()->transform());
    EXPECT_FALSE(tutorial->hand->activeInHierarchy());

    // The next scene start finds it done.
    tutorial->Init();
    EXPECT_EQ(tutorial->showingTutID, TutID::None);
    EXPECT_FALSE(BlockerShown());
}

TEST_F(TutorialManagerTest, AnyTaggedTapEndsTheStepButOnlyTheStepsControlMoves) {
    MakeTutorialScene();
    engine::Button* buy = screen->btnBuyMeele.get();
    engine::Button* ranged = screen->btnBuyRange.get();
    engine::Transform* rangedHome = ranged->transform()->parent();
    // The event is raised directly with the ranged button's tag while the step is waiting for the
    // melee button. The step counts as done and the hand goes away, but neither button changes its
    // parent.
    GameEvent::OnClickTutUI.Invoke(TutUI::BtnBuyRange);
    EXPECT_TRUE(tutorial->stepDone);
    EXPECT_FALSE(tutorial->hand->activeSelf());
    EXPECT_TRUE(Lifted(buy)) << "the melee button waits under the blocker for its own tap";
    EXPECT_EQ(ranged->transform()->parent(), rangedHome);
}

TEST_F(TutorialManagerTest, ALiftedControlComesBackWithItsAnchorsAndOffsets) {
    User::Instance().SetSessionCount(1);  // no script: the steps are driven by hand
    MakeTutorialScene();
    TutorialManager* t = tutorial;
    engine::Button* buy = screen->btnBuyMeele.get();
    // A stretched rect, so that anchors and offsets are not the same thing as a position.
    auto* rect = engine::RectTransform::Of(buy->transform());
    // The four anchor values and four offsets all differ, so a restore that mixed two of them up
    // would not compare equal.
    rect->SetAnchors({0.1f, 0.0f}, {0.4f, 0.2f});
    rect->SetOffsetMin({12, 7});
    rect->SetOffsetMax({-20, -9});
    buy->gameObject()->SetActive(false);
    buy->gameObject()->SetActive(true);
    const Place home = PlaceOf(buy);

    // These two lines do by hand what a running script would have done before its first step: mark
    // the tutorial as showing and bring up the blocker.
    t->isShowing = true;
    t->blockRaycast->gameObject()->SetActive(true);
    t->ShowStep(TutUI::BtnBuyMeele, true, t->dark);
    ASSERT_TRUE(Lifted(buy));
    // Raising the control's own tag is what sends it home; the comparison then covers its parent,
    // its order among the siblings, its anchors and its offsets.
    GameEvent::OnClickTutUI.Invoke(TutUI::BtnBuyMeele);
    EXPECT_EQ(PlaceOf(buy), home);
}

// One set of starting conditions for the first level's script: the session count, the level index,
// whether the script is already recorded, and whether it should run.
struct DueCase {
    const char* name;
    int session;
    int level;
    bool doneBefore;
    bool runs;
};

class TutorialDueTest : public TutorialManagerTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(TutorialDueTest, TheFirstLevelScriptRunsOnlyInTheFirstSessionsFirstLevel) {
    const DueCase& c = GetParam();
    // Both level indexes used by the cases have a level, so the second_level case loads a real one
    // and differs from the first in its index alone.
    UseLevels({Level(0, {{A, int2(2, 8)}}), Level(1, {{A, int2(2, 8)}})});
    User::Instance().SetSessionCount(c.session);
    User::Instance().Set(ItemID::PlayingLevel, c.level);
    if (c.doneBefore) TutorialDone();
    MakeTutorialScene();
    EXPECT_EQ(tutorial->showingTutID, c.runs ? TutID::Level1 : TutID::None);
    EXPECT_EQ(BlockerShown(), c.runs);
    // Play is hidden just while the script runs, since the script brings it in at its end; in the
    // other cases the screen shows it at once.
    EXPECT_EQ(Shown(screen->btnPlay.get()), !c.runs);
    // Starting the script records nothing, so a player who quits halfway is not counted as having
    // finished it.
    EXPECT_EQ(Recorded(TutID::Level1), c.doneBefore ? 1u : 0u);
}

// Each case but the first changes one condition of the case that runs, so a failure points at the
// condition that was ignored. A session count of -1 is a profile whose sessions were never
// counted, and it does not pass for a first session.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialDueTest,
                         ::testing::Values(DueCase{"first_session_first_level", 0, 0, false, true},
                                           DueCase{"second_session", 1, 0, false, false},
                                           DueCase{"loaded_without_the_splash", -1, 0, false, false},
                                           DueCase{"second_level", 0, 1, false, false},
                                           DueCase{"already_done", 0, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level index and the bonus flag vary separately, because the tutorial depends on both: the
// index of the first bonus level, played as a bonus level.
struct MergeLineCase {
    const char* name;
    int level;
    bool bonus;
    bool doneBefore;
    bool runs;
};

class MergeLineTutorialTest : public TutorialManagerTest,
                              public ::testing::WithParamInterface<MergeLineCase> {
protected:
    void SetUp() override {
        TutorialManagerTest::SetUp();
        // The session count is still 0 from the base fixture, so the first level's script is
        // recorded as done to keep it out of these tests.
        TutorialDone();
        // Two bonus levels are set up, at 4 and 9, so that the tests can tell the first bonus
        // level from a later one.
        LevelBonusData first, later;
        first.level = 4;
        later.level = 9;
        for (LevelBonusData* b : {&first, &later}) {
            // The two lists go together by index: the first unit stands at the first cell, and so
            // on. They must stay equally long.
            b->levelBonusDoiHinh.quanIDs = {A, A, A};
            b->levelBonusDoiHinh.quanSlots = {int2(0, 1), int2(1, 1), int2(2, 8)};
        }
        UseLevels({Level(4, {{A, int2(2, 8)}}), Level(9, {{A, int2(2, 8)}})}, {first, later});
    }
};

TEST_P(MergeLineTutorialTest, TheFirstBonusLevelTeachesTheLineUntilTheFirstPress) {
    const MergeLineCase& c = GetParam();
    User::Instance().Set(ItemID::PlayingLevel, c.level);
    if (c.doneBefore) User::Instance().SetCompletedTutID(TutID::MergeLine);
    MakeTutorialScene(c.bonus);
    // When no tutorial is due, a hidden blocker is all that is left to check, and the test returns
    // before the steps that need a hand and a press.
    ASSERT_EQ(tutorial->showingTutID, c.runs ? TutID::MergeLine : TutID::None);
    if (!c.runs) {
        EXPECT_FALSE(BlockerShown());
        return;
    }
    EXPECT_TRUE(BlockerShown());
    EXPECT_EQ(tutorial->blockRaycast->color(), tutorial->white);
    EXPECT_EQ(HandAnimation(), "meger2");
    EXPECT_TRUE(tutorial->hand->activeInHierarchy());
    ExpectOthersBlocked();
    // Ten frames without input must change nothing, so the tutorial ends on the press below and
    // not by itself.
    Frames(10, kDt);
    EXPECT_EQ(tutorial->showingTutID, TutID::MergeLine) << "waits for the player";

    // A press anywhere on the board, here on an enemy cell far from any line.
    const glm::vec3 far = manager->mainCamera->WorldToScreenPoint(glm::vec3(6.0f, 9.0f, 0.0f));
    input.Tap(far.x, far.y);
    Frames(2, kDt);
    EXPECT_EQ(tutorial->showingTutID, TutID::None);
    EXPECT_FALSE(BlockerShown());
    // Unlike the first level's script, which is recorded when the battle starts, this tutorial is
    // recorded by the press that ends it.
    EXPECT_EQ(Recorded(TutID::MergeLine), 1u);
}

// The second and third cases each break one half of the rule: index 4 without the bonus flag, and
// a bonus level at 9, which is not the first. The last keeps both halves but finds the tutorial
// already recorded.
INSTANTIATE_TEST_SUITE_P(Cases, MergeLineTutorialTest,
                         ::testing::Values(MergeLineCase{"first_bonus_level", 4, true, false, true},
                                           MergeLineCase{"normal_level_at_that_index", 4, false, false,
                                                         false},
                                           MergeLineCase{"a_later_bonus_level", 9, true, false, false},
                                           MergeLineCase{"already_done", 4, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
