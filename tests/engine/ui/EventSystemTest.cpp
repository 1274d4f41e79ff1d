/*
 * Checks which object hears a press, release or click, and what game code can learn about the
 * pointer afterwards. The tests build canvases and widgets with the UiTest fixture, feed input in
 * screen coordinates and compare what listeners and components recorded. Both sides meet in the
 * coordinates: the screen centre is (540, 960) and y points up, so a widget at (100, -300) is
 * tapped at (640, 660). Two parameterised suites cover stacking order and canvas groups, and
 * single tests cover widgets, the board and the Back key. A button must pass through Counted
 * before Count can read it.
 */
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ParamName.h"

using namespace engine;

namespace {

// A plain click handler, not a selectable.
struct ClickCounter : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// How often a button's onClick was raised.
struct Tally : Component {
    int clicks = 0;
};

// Looks the Tally up without checking for null, so the button must have been through Counted and
// must still exist.
int Count(Button* b) {
    return b->GetComponent<Tally>()->clicks;
}

// Adds the Tally that Count reads and raises it from onClick. The button is handed back so that
// the call can wrap MakeWidget in a single expression.
Button* Counted(Button* b) {
    auto* tally = b->gameObject()->AddComponent<Tally>();
    // What AddListener returns goes to the Tally instead of a local, because this function is left
    // before the first tap. The lambda holds the Tally itself, so the count lives on the button's
    // own object.
    tally->Keep(b->onClick.AddListener([tally] { ++tally->clicks; }));
    return b;
}

// ---- A click lands on the top-most element -------------------------------------------------

struct TopCase {
    const char* name;
    // Builds two buttons under the screen centre; returns them, and which one should take the tap.
    std::function<std::vector<Button*>()> build;
    // With -1 no index matches, so every button is expected to count zero.
    int expected;  // index into the buttons, -1 for none
    friend void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }
};

class TopMostTest : public UiTest, public ::testing::WithParamInterface<TopCase> {};

// Builds the scene, attaches a counter to each button, taps the screen centre once and compares
// every count.
TEST_P(TopMostTest, ClickLandsOnTheTopMostElement) {
    std::vector<Button*> buttons = GetParam().build();
    for (Button* b : buttons) Counted(b);
    Tap(540, 960);
    // Every button is checked, not just the winner, so a tap that reached two buttons at once
    // would fail as well.
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(Count(buttons[i]), static_cast<int>(i) == GetParam().expected ? 1 : 0) << "button " << i;
}

// The two are centred 40 to either side of the screen centre, so the tap meets both as long as a
// widget is by default wider than 80. B is made last and is expected to win. Three later cases
// reuse this pair and switch off one property of B.
std::vector<Button*> Siblings() {
    Canvas* c = UiTest::MakeCanvas("Canvas");
    return {UiTest::MakeWidget<Button>("A", c->transform(), {-40, 0}),
            UiTest::MakeWidget<Button>("B", c->transform(), {40, 0})};
}

// The child is expected to take the click alone: the parent's count must stay at zero, so a click
// is not passed up to a second button.
std::vector<Button*> ChildOverParent() {
    Canvas* c = UiTest::MakeCanvas("Canvas");
    Button* parent = UiTest::MakeWidget<Button>("Parent", c->transform(), {0, 0}, {400, 400});
    return {parent, UiTest::MakeWidget<Button>("Child", parent->transform(), {0, 0})};
}

// The button on the higher canvas is made first. If creation order decided, B would win, so index
// 0 can only come from the sorting order.
std::vector<Button*> HigherOrderCreatedFirst() {
    Button* a = UiTest::MakeWidget<Button>("A", UiTest::MakeCanvas("Popups", 20)->transform());
    Button* b = UiTest::MakeWidget<Button>("B", UiTest::MakeCanvas("Screen", 0)->transform());
    return {a, b};
}

// The sorting orders are set against the expected result, -5 for the overlay and 1000 for the
// camera canvas, to show that the overlay wins whatever the numbers say.
std::vector<Button*> OverlayOverCameraCanvas() {
    Camera* cam = UiTest::MakeCamera("UICamera", true);
    Button* overlay = UiTest::MakeWidget<Button>("Overlay", UiTest::MakeCanvas("Overlay", -5)->transform());
    Button* popup =
        UiTest::MakeWidget<Button>("Popup", UiTest::MakeCameraCanvas("Popups", cam, 1000)->transform());
    return {overlay, popup};
}

// Both canvases share one camera, which leaves the sorting order to decide: 1000 beats 20 although
// the popup is made later.
std::vector<Button*> CameraCanvasesByOrder() {
    Camera* cam = UiTest::MakeCamera("UICamera", false);
    Button* tutorial =
        UiTest::MakeWidget<Button>("Tutorial", UiTest::MakeCameraCanvas("Tutorial", cam, 1000)->transform());
    Button* popup =
        UiTest::MakeWidget<Button>("Popup", UiTest::MakeCameraCanvas("Popups", cam, 20)->transform());
    return {tutorial, popup};
}

std::vector<Button*> NonTargetOnTop() {
    std::vector<Button*> b = Siblings();
    b[1]->image()->SetRaycastTarget(false);
    return b;
}

std::vector<Button*> DisabledOnTop() {
    std::vector<Button*> b = Siblings();
    b[1]->SetInteractable(false);
    return b;
}

std::vector<Button*> HiddenOnTop() {
    std::vector<Button*> b = Siblings();
    b[1]->gameObject()->SetActive(false);
    return b;
}

INSTANTIATE_TEST_SUITE_P(Ui, TopMostTest,
                         ::testing::Values(TopCase{"LaterSibling", Siblings, 1},
                                           TopCase{"ChildOverParent", ChildOverParent, 1},
                                           TopCase{"HigherSortingOrder", HigherOrderCreatedFirst, 0},
                                           TopCase{"OverlayOverCameraCanvas", OverlayOverCameraCanvas, 0},
                                           TopCase{"CameraCanvasesByOrder", CameraCanvasesByOrder, 0},
                                           // A graphic that is no raycast target lets the pointer through.
                                           TopCase{"NonTargetOnTop", NonTargetOnTop, 0},
                                           // A greyed-out button still covers what lies under it.
                                           TopCase{"DisabledOnTop", DisabledOnTop, -1},
                                           TopCase{"HiddenOnTop", HiddenOnTop, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Blockers and canvas groups ------------------------------------------------------------

// The shared fixture under this file's own suite name.
class EventSystemTest : public UiTest {};

// Taps one screen point three times: under the blocker (0 clicks), with the button moved onto the
// blocker (1), and with the blocker gone and the button back home (2).
TEST_F(EventSystemTest, FullScreenBlockerStopsTheButtonBelowAndLiftsAChildAboveIt) {
    Canvas* screen = MakeCanvas("Screen");
    Button* buy = Counted(MakeWidget<Button>("Buy", screen->transform(), {100, -300}));
    Canvas* tutorial = MakeCanvas("Tutorial", 1000);
    Image* blocker = MakeImage("Blocker", tutorial->transform(), {0, 0}, {0, 0});
    // The blocker is made with size zero, so it depends on this call to cover the tapped point,
    // 100 right of and 300 below the centre.
    Stretch(blocker->rectTransform());

    Tap(640, 660);
    EXPECT_EQ(Count(buy), 0);
    // The blocker has no click handler, yet the pointer still counts as being over the interface.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());

    // Lifted above the blocker the button takes taps again, where it was on screen.
    RectTransform* rt = buy->GetComponent<Image>()->rectTransform();
    Transform* home = rt->parent();
    const auto corners = rt->GetWorldCorners();
    // The second argument keeps the place in the world. The corners are compared exactly, because
    // the next tap uses the same screen point as before.
    rt->SetParent(blocker->transform(), true);
    EXPECT_EQ(rt->GetWorldCorners(), corners);
    Tap(640, 660);
    EXPECT_EQ(Count(buy), 1);

    blocker->gameObject()->SetActive(false);
    // As a child of the blocker the button went inactive along with it, so it has to move back to
    // its old parent before it can take the third tap.
    rt->SetParent(home, true);
    Tap(640, 660);
    EXPECT_EQ(Count(buy), 2);
}

// The two flags go onto the group; the two results say who is expected to hear the taps.
// panelGetsIt stands for both the button and the plain handler inside the panel.
struct GroupCase {
    bool interactable;
    bool blocksRaycasts;
    bool panelGetsIt;
    bool belowGetsIt;
    friend void PrintTo(const GroupCase& c, std::ostream* os) {
        *os << "interactable " << c.interactable << ", blocksRaycasts " << c.blocksRaycasts;
    }
};

class CanvasGroupTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

// The taps at y 1060 and 860 hit the button 100 above the centre and the plain handler 100 below
// it. The 600 x 600 button behind covers both points, so when the group lets the pointer through
// it counts 2, one for each tap.
TEST_P(CanvasGroupTest, GroupDecidesWhoHearsThePointer) {
    const GroupCase& c = GetParam();
    Canvas* canvas = MakeCanvas("Canvas");
    Button* below = Counted(MakeWidget<Button>("Below", canvas->transform(), {0, 0}, {600, 600}));
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {500, 500});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(c.interactable);
    group->SetBlocksRaycasts(c.blocksRaycasts);
    // A button and, deeper, a plain click handler.
    Button* button = Counted(MakeWidget<Button>("Button", panel, {0, 100}));
    // Inner is centred at -100 and Plain fills it, which puts the handler two levels below the
    // group. The flags must therefore reach further than direct children, and also apply to a
    // handler that is no selectable.
    auto* plain = MakeImage("Plain", MakeRect("Inner", panel, {0, -100}, {200, 100}), {0, 0}, {200, 100})
                      ->gameObject()
                      ->AddComponent<ClickCounter>();

    Tap(540, 1060);
    Tap(540, 860);
    EXPECT_EQ(Count(button), c.panelGetsIt ? 1 : 0);
    EXPECT_EQ(plain->clicks, c.panelGetsIt ? 1 : 0);
    EXPECT_EQ(Count(below), c.belowGetsIt ? 2 : 0);
    // Follows the interactable flag alone: a group that lets rays through still leaves its button
    // interactable.
    EXPECT_EQ(button->IsInteractable(), c.interactable);
}

INSTANTIATE_TEST_SUITE_P(Ui, CanvasGroupTest,
                         ::testing::Values(GroupCase{true, true, true, false},
                                           GroupCase{false, true, false, false},
                                           GroupCase{true, false, false, true},
                                           GroupCase{false, false, false, true}),
                         rowfall::test::ParamName());

// The inner button carries a second group that ignores its parents, so the lock on the outer group
// must not reach it and the tap counts.
TEST_F(EventSystemTest, GroupIgnoringItsParentsIsInteractableInsideALockedOne) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* locked = MakeRect("Locked", canvas->transform(), {0, 0}, {500, 500})
                       ->gameObject()
                       ->AddComponent<CanvasGroup>();
    locked->SetInteractable(false);
    Button* inner = Counted(MakeWidget<Button>("Inner", locked->transform()));
    inner->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    Tap(540, 960);
    EXPECT_EQ(Count(inner), 1);
}

// ---- Buttons and toggles ---------------------------------------------------------------------

TEST_F(EventSystemTest, ReplacedListenersCallOnlyTheNewOne) {
    Button* b = MakeWidget<Button>("Play", MakeCanvas("Canvas")->transform());
    int first = 0, second = 0;
    auto sub2 = b->onClick.AddListener([&] { ++first; });
    Tap(540, 960);
    // sub2 is still in scope here, so it is this call, and not the end of the subscription, that
    // silences the first listener. Its count stays at 1 through the second tap.
    b->onClick.RemoveAllListeners();
    auto sub3 = b->onClick.AddListener([&] { ++second; });
    Tap(540, 960);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Canvas* c = MakeCanvas("Canvas");
    int a = 0, b = 0;
    auto sub4 = MakeWidget<Button>("A", c->transform(), {-200, 0})->onClick.AddListener([&] { ++a; });
    auto sub5 = MakeWidget<Button>("B", c->transform(), {200, 0})->onClick.AddListener([&] { ++b; });
    // The press lands on A (540 - 200 = 340) and the release on B (540 + 200 = 740), spread over
    // three frames with one move in between.
    input_.Press(340, 960).NextFrame().MoveTo(600, 960).NextFrame().Release(740, 960);
    Frames(3);
    // Neither counter can go down, so a sum of zero means that neither button was clicked.
    EXPECT_EQ(a + b, 0);
    // Press and release within one frame still clicks.
    input_.Press(740, 960).Release(740, 960);
    Frames(1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, ToggleFromCodeWithoutNotifyIsSilentAndAUserClickNotifies) {
    auto* toggle = MakeWidget<Toggle>("Music", MakeCanvas("Canvas")->transform());
    Image* check = MakeImage("Check", toggle->transform(), {0, 0}, {40, 40});
    // The check mark lies on the toggle's centre, exactly where the taps land, and is kept out of
    // the hit test.
    check->SetRaycastTarget(false);
    // From here the check mark is enabled and disabled with the toggle's state, also when the
    // state is set without a notice.
    toggle->SetGraphic(check);
    std::vector<bool> heard;
    auto sub6 = toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(heard.empty());

    Tap(540, 960);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(heard, std::vector<bool>{false});

    toggle->SetIsOn(false);  // unchanged: no notice
    toggle->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // A toggle that is not interactable ignores the tap: it stays on, and the two notices heard so
    // far remain the last.
    toggle->SetInteractable(false);
    Tap(540, 960);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EventSystemTest, SliderFollowsThePressAndTheDrag) {
    auto* slider = MakeWidget<Slider>("Volume", MakeCanvas("Canvas")->transform(), {0, 0}, {400, 40});
    RectTransform* fill = MakeImage("Fill", slider->transform(), {0, 0}, {0, 0})->rectTransform();
    slider->SetFillRect(fill);
    std::vector<float> heard;
    auto sub7 = slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // The slider spans x 340..740 on screen.
    input_.Press(440, 960).NextFrame().MoveTo(640, 965).NextFrame().Release();
    Frames(3);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f}));
    // The fill follows the value through its right anchor, while the top anchor stays at 1.
    EXPECT_EQ(fill->anchorMax(), glm::vec2(0.75f, 1.0f));

    // 3 lies above the range and is clamped to 1, again without a notice.
    slider->SetValueWithoutNotify(3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(heard.size(), 2u);
}

// ---- The game below and the Back key ---------------------------------------------------------

// Stands for the board: takes presses the interface left alone.
struct Board : Component {
    std::vector<bool> presses;  // IsPointerOverGameObject at each press the board saw
    void Update() override {
        // Reads the flag in the very frame of the press, so the pointer state must already be
        // current when Update runs.
        if (Input::GetMouseButtonDown(0)) presses.push_back(EventSystem::IsPointerOverGameObject());
    }
};

TEST_F(EventSystemTest, GameSeesWhetherTheInterfaceTookThePointer) {
    Canvas* c = MakeCanvas("Canvas");
    MakeWidget<Button>("Button", c->transform(), {0, 0});
    Image* label = MakeImage("Label", c->transform(), {0, 300}, {200, 100});
    label->SetRaycastTarget(false);
    auto* board = GameObject::Create("Board")->AddComponent<Board>();

    Tap(540, 960);   // on the button
    Tap(540, 1260);  // on a label that does not catch the pointer
    Tap(100, 100);   // on nothing
    EXPECT_EQ(board->presses, (std::vector<bool>{true, false, false}));
}

struct BackReader : Component {
    std::vector<bool> seen;
    // Adds one entry per frame, from LateUpdate, so the list shows both in which frame the key was
    // seen and for how long.
    void LateUpdate() override { seen.push_back(Input::GetKeyDown(KeyCode::Escape)); }
};

TEST_F(EventSystemTest, BackKeyIsReadableAfterTheRegularUpdates) {
    MakeWidget<Button>("Button", MakeCanvas("Canvas")->transform());
    auto* reader = GameObject::Create("Popups")->AddComponent<BackReader>();
    Frames(1);
    input_.Back();
    Frames(2);
    // One frame before the key, the frame it goes down, and one after: the press is seen for
    // exactly one frame.
    EXPECT_EQ(reader->seen, (std::vector<bool>{false, true, false}));
}

// The object vanishes while its own press is being delivered, with the release still to come.
// After the tap b points to a destroyed object, so the check asks the EventSystem, which must not
// hold on to the pressed object.
TEST_F(EventSystemTest, DestroyingTheButtonInItsOwnPressDoesNotCrash) {
    struct Suicidal : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { GameObject::DestroyImmediate(gameObject()); }
    };
    Button* b = MakeWidget<Button>("Doomed", MakeCanvas("Canvas")->transform());
    b->gameObject()->AddComponent<Suicidal>();
    Tap(540, 960);
    EXPECT_EQ(EventSystem::pressedObject(), nullptr);
}

}  // namespace
