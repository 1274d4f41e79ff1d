/*
 * Drives PopupManager with small fake popups and checks what it shows, counts, pauses and closes.
 * Probe and Bare build the templates, MakeDefault hands them to a manager, and the tests then
 * open, close or press Back and step frames by hand. Two kinds of state are watched: the manager's
 * list, whose last entry is the front popup, and the global time scale, which a pausing popup
 * stops in the game scene. A close has a delay, so many tests act in the frames between Close()
 * and the hiding.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Prefab.h"
#include "screens/PopupFrame.h"

using Tovane::Core::Popup;

namespace {

// Counts its show steps.
class ProbePopup : public Popup {
public:
    int shows = 0;
    int showDones = 0;
    void OnShow() override {
        ++shows;
        // The base step must still run, because the show carries on from it to OnShowDone, which
        // the tests count as well.
        Popup::OnShow();
    }
    void OnShowDone() override { ++showDones; }
};

// Its close delay cannot even start.
class BrokenClosePopup : public Popup {
public:
    // Nothing here is a coroutine, so the exception leaves the call itself, before any routine
    // exists to be run.
    engine::Routine DestroyPopup() override { throw std::runtime_error("close animation missing"); }
};

// Builds a framed popup template under the given id. The two flags are set on the template, so the
// popup made from it carries them from the start.
engine::GameObject* Probe(const std::string& name, PopupID id, bool pausing = false, bool gameWin = false) {
    return PopupFrame::Template<ProbePopup>(name, id, {name, {800, 600}, true},
                                            [pausing, gameWin](ProbePopup& p, const PopupFrame::Parts&) {
                                                p.isPause = pausing;
                                                p.isPopupGameWin = gameWin;
                                            });
}

// A popup with no frame and no animator.
engine::GameObject* Bare(const std::string& name, PopupID id) {
    // No PopupFrame is involved, so the id has to be set by hand here.
    return Kestor::GameCore::Prefab::CreateRect(
        name, [id](engine::GameObject& root) { root.AddComponent<ProbePopup>()->popupID = id; });
}

// Real ids borrowed as keys for the probes. What matters is that they differ from each other and
// from the id of the bare popup.
constexpr PopupID kA = PopupID::PopupPause;
constexpr PopupID kB = PopupID::PopupNewMap;
constexpr PopupID kPausing = PopupID::PopupSetting;
constexpr PopupID kGameWin = PopupID::PopupGDPR;

}  // namespace

class PopupManagerTest : public ScreensTest {
protected:
    // Popups named in preCreated exist before their first opening. The others are made when they
    // are first asked for.
    PopupManager* MakeDefault(std::vector<PopupID> preCreated = {}) {
        return MakePopups({Probe("A", kA), Probe("B", kB), Probe("Pausing", kPausing, true),
                           Probe("GameWin", kGameWin, false, true), Bare("Bare", PopupID::PopupCheat)},
                          std::move(preCreated));
    }
    // Returns how often the callback ran: 1 when the popup was shown, 0 when the manager had
    // nothing to do or did not know the id. The callback refers to a local, so it is valid only
    // during this call.
    int Open(PopupManager* m, PopupID id) {
        int called = 0;
        m->OpenPopup<ProbePopup>(id, [&called](ProbePopup*) { ++called; });
        Frames(1);
        return called;
    }
    // Past the close delay, in real time.
    static void Close(Popup* p) {
        p->Close();
        Frames(6);
    }
    // Accepts null, so a popup that was never made counts as not shown.
    static bool Shown(const Popup* p) { return p && p->gameObject()->activeInHierarchy(); }
};

TEST_F(PopupManagerTest, ReopeningTheFrontPopupDoesNothing) {
    PopupManager* m = MakeDefault();
    int changes = 0;
    auto sub = GameEvent::OnPopupChanged.AddListener([&changes](int) { ++changes; });
    EXPECT_EQ(Open(m, kA), 1);
    Frames(5);
    auto* a = m->GetPopup<ProbePopup>(kA);
    ASSERT_TRUE(Shown(a));
    EXPECT_EQ(Plays("popup"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(a->showDones, 1);

    // A is already in front, so the callback is skipped along with the show step, the sound and
    // the change event.
    EXPECT_EQ(Open(m, kA), 0);
    Frames(5);
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(Plays("popup"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m->popups.size(), 1u);
}

TEST_F(PopupManagerTest, ReopeningAPopupBehindBringsItForwardWithoutDuplicates) {
    PopupManager* m = MakeDefault();
    Open(m, kA);
    Frames(3);
    Open(m, kB);
    Frames(3);
    auto* a = m->GetPopup<ProbePopup>(kA);
    EXPECT_EQ(m->showingPopup(), kB);

    // Unlike a popup already in front, one behind gets a full new showing: the callback runs, its
    // show step runs a second time, and the sound count reaches 3 for A, B and A again.
    EXPECT_EQ(Open(m, kA), 1);
    EXPECT_EQ(m->showingPopup(), kA);
    EXPECT_EQ(a->shows, 2);
    EXPECT_EQ(Plays("popup"), 3);
    // The last sibling is drawn on top, so the order on screen has to match the order of the list.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), static_cast<int>(m->transform()->children().size()) - 1);
    ASSERT_EQ(m->popups.size(), 2u);
    EXPECT_EQ(m->popups.back().get(), a);
    EXPECT_EQ(m->GetOpeningPopups().size(), 2u);
}

TEST_F(PopupManagerTest, GameTimeFollowsThePausingPopupsInTheGameScene) {
    struct Step {
        bool open;
        PopupID id;
        // The time scale expected after this step. The scene runs at 2, so a return to 2 shows
        // that its own speed came back and not a plain 1.
        float timeScale;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"pausing over plain, plain closed first",
         {{true, kA, 2}, {true, kPausing, 0}, {false, kA, 0}, {false, kPausing, 2}}},
        {"pausing over plain, pausing closed first",
         {{true, kA, 2}, {true, kPausing, 0}, {false, kPausing, 2}, {false, kA, 2}}},
        {"plain over pausing keeps time still",
         {{true, kPausing, 0}, {true, kA, 0}, {false, kA, 0}, {false, kPausing, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and calls TearDown after the body. Tearing
        // down first keeps the calls paired and gives each case a fresh world.
        TearDown();
        SetUp();
        MakeGameScene(2.0f);
        PopupManager* m = MakeDefault();
        // Popups touch time only in this scene, so a wrong scene name would make every step below
        // meaningless.
        ASSERT_EQ(Tovane::Core::BaseScene::currentSceneName, SceneName::GameScene);
        for (const Step& s : c.steps) {
            if (s.open)
                Open(m, s.id);
            else
                Close(m->GetPopup(s.id));
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.timeScale)
                << (s.open ? "open " : "close ") << int(s.id);
        }
    }
}

TEST_F(PopupManagerTest, OutsideTheGameScenePopupsLeaveTimeAlone) {
    PopupManager* m = MakeDefault();
    // 1.5 is neither 0 nor 1, so both a pause and a reset to normal speed would be noticed.
    engine::Time::SetTimeScale(1.5f);
    Open(m, kPausing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    Close(m->GetPopup(kPausing));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
}

TEST_F(PopupManagerTest, BackClosesTheFrontPopupUnlessItIsClosingOrFlagged) {
    struct Case {
        const char* name;
        PopupID front;
        bool frontClosing;
        bool frontOpenAfter;
        bool backOpenAfter;
    };
    const Case cases[] = {
        {"plain front", kB, false, false, true},
        {"front flagged game win", kGameWin, false, true, true},
        {"front already closing", kB, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PopupManager* m = MakeDefault();
        // A always lies behind and must stay open in each case: one press of Back never reaches
        // past the front popup.
        Open(m, kA);
        Open(m, c.front);
        Popup* front = m->GetPopup(c.front);
        // No frame runs between this close and the key press, so Back arrives while the front
        // popup is still on its way out.
        if (c.frontClosing) front->Close();
        PressBack();
        Frames(6);
        EXPECT_EQ(Shown(front), c.frontOpenAfter);
        EXPECT_EQ(Shown(m->GetPopup(kA)), c.backOpenAfter);
    }
}

TEST_F(PopupManagerTest, BackWithNoPopupOpenDoesNothing) {
    // A exists but was never opened, so Back must not take it for an open popup.
    PopupManager* m = MakeDefault({kA});
    int changes = 0;
    auto sub = GameEvent::OnPopupChanged.AddListener([&changes](int) { ++changes; });
    PressBack();
    EXPECT_FALSE(m->hasPopup());
    EXPECT_EQ(changes, 0);
}

TEST_F(PopupManagerTest, ARunTimeCloseDoneListenerIsDroppedByTheHidingAndACloseOneIsNot) {
    PopupManager* m = MakeDefault();
    Open(m, kA);
    Popup* a = m->GetPopup(kA);
    int onClose = 0;
    int onCloseDone = 0;
    auto s1 = a->onClose.AddListener([&onClose] { ++onClose; });
    auto s2 = a->onCloseDone.AddListener([&onCloseDone] { ++onCloseDone; });
    std::vector<PopupID> hooked;
    PopupManager::OnCloseDoneEvent = [&hooked](PopupID id) { hooked.push_back(id); };
    // The close listener fires once and is then removed, while the close-done listener is removed
    // before it could fire. Code that must hear about the end of a close can rely on the manager's
    // OnCloseDoneEvent, which still reports the id.
    Close(a);
    EXPECT_EQ(onClose, 1);
    EXPECT_EQ(onCloseDone, 0);
    EXPECT_EQ(hooked, std::vector<PopupID>{kA});
    EXPECT_EQ(a->onClose.listenerCount(), 0u);
}

TEST_F(PopupManagerTest, APopupWithoutAnimatorClosesAtOnceAndFinishesItsShowAtOnce) {
    PopupManager* m = MakeDefault();
    // Opened without the Open helper, which would run a frame and hide whether the show finished
    // at once.
    m->OpenPopup<ProbePopup>(PopupID::PopupCheat);
    auto* bare = m->GetPopup<ProbePopup>(PopupID::PopupCheat);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->showDones, 1);
    bare->Close();
    EXPECT_FALSE(Shown(bare));
}

TEST_F(PopupManagerTest, AClosingPopupHidesAfterHalfASecondOfRealTime) {
    MakeGameScene(1.0f);
    PopupManager* m = MakeDefault();
    Open(m, kPausing);
    Popup* p = m->GetPopup(kPausing);
    // Game time stands still here, so a close delay measured in game time would never end.
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    p->Close();
    EXPECT_TRUE(p->isClosing());
    // Half a second falls between the fourth frame and the sixth: still visible now, hidden after
    // two more.
    Frames(4);
    EXPECT_TRUE(Shown(p));
    Frames(2);
    EXPECT_FALSE(Shown(p));
}

// The front popup goes with Back while the one behind closes itself (the wheel once its coins have
// landed): the first close is finished before the second begins.
TEST_F(PopupManagerTest, ASecondCloseFinishesTheFirstSoThatOnlyOnePopupIsClosing) {
    PopupManager* m = MakeDefault();
    Open(m, kA);
    Open(m, kB);
    auto* a = m->GetPopup<ProbePopup>(kA);
    auto* b = m->GetPopup<ProbePopup>(kB);
    std::vector<std::string> events;
    auto bClose = b->onClose.AddListener([&events] { events.push_back("B close"); });
    auto aClose = a->onClose.AddListener([&events] { events.push_back("A close"); });
    b->Close();
    Frames(2);
    ASSERT_TRUE(b->isClosing());
    ASSERT_TRUE(Shown(b));
    // This call hides B on the spot, without waiting for the rest of its delay. A's own close
    // event comes later, when its delay is over, so the list still holds only B's.
    a->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"B close"}));
    EXPECT_FALSE(Shown(b)) << "the earlier close is done";
    EXPECT_TRUE(a->isClosing());
    // A is closing but still counts as open until it is hidden.
    EXPECT_EQ(m->GetOpeningPopups().size(), 1u);
    Frames(6);
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(events, (std::vector<std::string>{"B close", "A close"}));
    EXPECT_EQ(b->shows, 1) << "finished once, not shown again";
}

TEST_F(PopupManagerTest, APopupReopenedDuringItsCloseStaysOpen) {
    for (bool inFront : {true, false}) {
        SCOPED_TRACE(inFront ? "closing in front" : "closing behind another");
        TearDown();
        SetUp();
        PopupManager* m = MakeDefault();
        Open(m, kA);
        if (!inFront) Open(m, kB);
        auto* a = m->GetPopup<ProbePopup>(kA);
        a->Close();
        Frames(2);
        // A popup that is closing is shown again even when it is in front, where an idle one would
        // be left alone.
        EXPECT_EQ(Open(m, kA), 1);
        EXPECT_FALSE(a->isClosing());
        EXPECT_EQ(a->shows, 2);
        // Well past the close delay, so a leftover of the cancelled close would have hidden the
        // popup by now.
        Frames(10);
        EXPECT_TRUE(Shown(a));
        EXPECT_EQ(m->showingPopup(), kA);
    }
}

TEST_F(PopupManagerTest, ACloseThatFailsHalfWayStillHidesThePopup) {
    PopupManager* m = MakePopups({PopupFrame::Template<BrokenClosePopup>("Broken", kA, {"Broken"})});
    Open(m, kA);
    Popup* p = m->GetPopup(kA);
    engine::LogCapture log;
    // No frame follows: the failure is caught and logged inside Close(), and the popup is hidden
    // before it returns.
    p->Close();
    EXPECT_FALSE(Shown(p));
    EXPECT_TRUE(log.Contains("close animation missing"));
    // Usable again: it opens and the Back key reaches it.
    Open(m, kA);
    EXPECT_TRUE(Shown(p));
    EXPECT_FALSE(p->isClosing());
}

TEST_F(PopupManagerTest, TheFirstOpeningOfAPreCreatedPopupCountsItOnce) {
    PopupManager* m = MakeDefault({kA, kB});
    ASSERT_EQ(m->popups.size(), 2u);
    // Pre-created popups are in the list from the start, but they do not count as open until they
    // are shown.
    EXPECT_FALSE(m->hasPopup());
    std::vector<int> counts;
    auto sub = GameEvent::OnPopupChanged.AddListener([&counts](int n) { counts.push_back(n); });
    Open(m, kA);
    Open(m, kB);
    Open(m, kA);
    // The third opening only brings A forward, so the count stays at 2 instead of rising to 3.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(m->popups.size(), 2u);
}

TEST_F(PopupManagerTest, AnUnknownPopupShowsNothingAndSkipsTheCallback) {
    PopupManager* m = MakeDefault();
    engine::LogCapture log;
    // No template was registered under this id. The request ends in a log entry, and the manager
    // is left with nothing showing.
    EXPECT_EQ(Open(m, PopupID::PopupShop), 0);
    EXPECT_FALSE(m->hasPopup());
    EXPECT_EQ(m->showingPopup(), PopupID::None);
    EXPECT_TRUE(log.Contains("PopupManager"));
}

TEST_F(PopupManagerTest, TheCameraSetUpBindsTheCanvasAndHidesEveryPopup) {
    PopupManager* m = MakeDefault();
    Open(m, kA);
    Open(m, kB);
    auto* cam = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    int changes = 0;
    // Subscribed after both openings, so the zero below speaks for the camera set-up alone: it
    // hides the popups without announcing a change.
    auto sub = GameEvent::OnPopupChanged.AddListener([&changes](int) { ++changes; });
    m->OnSetupCamera(cam);
    EXPECT_FALSE(m->hasPopup());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(canvas->worldCamera(), cam);
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 2.0f);
    EXPECT_EQ(canvas->sortingOrder(), 20);
}
