// What the screens animate on interface components: fades, clip properties, skeleton pictures
// and a canvas put away under a popup.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class InterfaceAnimationTest : public UiTest {
protected:
    // Returns the first item drawn under that name in the last frame, or null when nothing was
    // drawn, which the tests use as their sign for hidden. The pointer refers into that frame's
    // list, so look the item up again after running more frames.
    const DrawItem* Find(const std::string& name) {
        for (const DrawItem& i : backend_->lastFrame())
            if (i.sourceName == name) return &i;
        return nullptr;
    }
    // One object can draw several items under its name: a skeleton picture gives one for each
    // slot, so Hand counts as two.
    int Count(const std::string& name) {
        int n = 0;
        for (const DrawItem& i : backend_->lastFrame()) n += i.sourceName == name ? 1 : 0;
        return n;
    }
};

// A two-slot picture: "body" on the root, "hand" on a bone 1 up.
std::shared_ptr<const SkeletonData> Hand() {
    // Parsed on the first call and then shared by all pictures in these tests.
    static auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "hand",
      "bones": [{"name": "root"}, {"name": "finger", "parent": "root", "y": 1}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "tip", "bone": "finger", "attachment": "tip"}],
      "skins": [{"name": "default", "attachments": {"body": "hand_body", "tip": "hand_tip"}}],
      "animations": [{"name": "tap", "duration": 1}]
    })"));
    return data;
}

// Each fade target, with what the frame draws for it.
struct FadeCase {
    const char* name;
    // A plain function pointer, so the lambdas below capture nothing and get the canvas passed in.
    // Each one names what it draws "Shown", but the returned target may be another object: for the
    // canvas group it is the panel around the image.
    IFadeTarget* (*make)(Transform* canvas);
};

// Runs the same fade on each kind of target and reads the result from the drawn frame, not just
// from the component. That shows the alpha really reaches the renderer, for the group by way of
// its child.
TEST_F(InterfaceAnimationTest, FadesReachImagesTextsAndCanvasGroups) {
    const FadeCase cases[] = {
        {"image",
         [](Transform* c) -> IFadeTarget* {
             return MakeImage("Shown", c, {0, 0}, {50, 50});
         }},
        {"text",
         [](Transform* c) -> IFadeTarget* {
             auto* t = MakeRect("Shown", c, {0, 0}, {200, 50})->gameObject()->AddComponent<Text>();
             t->SetText("62");
             return t;
         }},
        {"skeleton picture",
         [](Transform* c) -> IFadeTarget* {
             auto* s = GameObject::Create<RectTransform>("Shown", c)->AddComponent<SkeletonGraphic>();
             s->Initialize(Hand());
             return s;
         }},
        {"canvas group",
         [](Transform* c) -> IFadeTarget* {
             RectTransform* panel = MakeRect("Panel", c, {0, 0}, {200, 200});
             MakeImage("Shown", panel->transform(), {0, 0}, {50, 50});
             return panel->gameObject()->AddComponent<CanvasGroup>();
         }},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the name "Shown" and Find returns the first match, so each case starts
        // from a reset engine.
        Engine::Reset();
        Canvas* canvas = MakeCanvas("Overlay");
        IFadeTarget* target = c.make(canvas->transform());
        target->SetAlpha(0.0f);
        Frames(1);
        EXPECT_EQ(Find("Shown"), nullptr) << "fully transparent: left out";
        bool done = false;
        Tween::DOFade(target, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
        // Two frames of 0.05 s are 0.1 s of a 0.2 s linear fade, hence alpha 0.5. The next two
        // frames reach the end and raise OnComplete.
        Frames(2, 0.05);
        ASSERT_NE(Find("Shown"), nullptr);
        EXPECT_NEAR(Find("Shown")->color.a, 0.5f, 1e-4f);
        EXPECT_FALSE(done);
        Frames(2, 0.05);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(target->GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(Find("Shown")->color.a, 1.0f);

        // The fade dies with its component.
        auto* component = dynamic_cast<Component*>(target);
        // The fade lasts a full second and gets one frame, so it is still under way when its
        // target is destroyed.
        Tweener out = Tween::DOFade(target, 0.0f, 1.0f);
        Frames(1);
        GameObject::DestroyImmediate(component);
        EXPECT_FALSE(out.IsActive());
        // Runs on with the target gone: a tween that still wrote to it would touch a dead object
        // here.
        Frames(2);
    }
}

// A popup's "Open" clip fades its panel in, tints its title and fills its bar.
TEST_F(InterfaceAnimationTest, AClipFadesACanvasGroupTintsAndFills) {
    Canvas* canvas = MakeCanvas("Popups", 20);
    RectTransform* popup = MakeRect("PopupSpin", canvas->transform(), {0, 0}, {400, 400});
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
    Image* title = MakeImage("Title", popup->transform(), {0, 100}, {200, 50});
    Image* bar = MakeImage("Bar", popup->transform(), {0, -100}, {200, 20});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);

    auto open = std::make_shared<AnimationClip>("Open");
    // The path is relative to the Animator's object: the empty path is the popup itself with its
    // CanvasGroup, and "Title" and "Bar" are its children by name.
    open->SetCurve("", "alpha", AnimationCurve::Linear(0, 0, 0.5f, 1));
    open->SetCurve("Title", "color.g", AnimationCurve::Linear(0, 1, 0.5f, 0));
    open->SetCurve("Title", "color.a", AnimationCurve::Linear(0, 1, 0.5f, 0.5f));
    open->SetCurve("Bar", "fillAmount", AnimationCurve::Linear(0, 0, 0.5f, 1));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Open", open);
    auto* animator = popup->gameObject()->AddComponent<Animator>();
    // With the time scale at 0 below, an animator on scaled time would stay at the start of the
    // clip.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    Time::SetTimeScale(0);  // a pausing popup: its clip runs in real time

    animator->Play("Open");
    // Half of the 0.5 s clip, so alpha, green and fill all stand at 0.5. One frame moves them by
    // 0.1, so the tolerance of 0.02 would show a single frame too many or too few.
    Frames(5, 0.05);  // 0.25 s
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(title->color().g, 0.5f, 0.02f);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    ASSERT_NE(Find("Title"), nullptr);
    // The title's own alpha runs from 1 to 0.5 and is 0.75 by now; times the group's 0.5 this
    // draws as 0.375.
    EXPECT_NEAR(Find("Title")->color.a, 0.75f * 0.5f, 0.02f) << "its alpha under the group's";
    // Brings the total to 0.75 s, past the end of the clip: the values must hold their last keys
    // and not start over.
    Frames(10, 0.05);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(title->color().g, 0.0f);
    EXPECT_FLOAT_EQ(title->color().r, 1.0f) << "the other channels stay";
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Find("Title")->color.a, 0.5f);
}

// Checks a skeleton picture as one graphic among images: its place in the draw order, its colour,
// its position on screen and the ways to hide it.
TEST_F(InterfaceAnimationTest, ASkeletonPictureDrawsInCanvasOrderUnderItsGroup) {
    Canvas* screen = MakeCanvas("Screen", 0);
    RectTransform* wheel = MakeRect("Wheel", screen->transform(), {0, 0}, {400, 400});
    auto* group = wheel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    MakeImage("Back", wheel->transform(), {0, 0}, {400, 400});
    auto* hero =
        GameObject::Create<RectTransform>("Hero", wheel->transform())->AddComponent<SkeletonGraphic>();
    hero->Initialize(Hand());
    hero->color = Color(1.0f, 0.0f, 0.0f, 0.8f);
    MakeImage("Front", wheel->transform(), {0, 0}, {10, 10});
    Canvas* popups = MakeCanvas("Popups", 20);
    MakeImage("Panel", popups->transform(), {0, 0}, {100, 100});

    Frames(1);
    // Hero appears twice, once for each slot, between its siblings. Panel comes last because its
    // canvas sorts at 20 against 0.
    const std::vector<std::string> expected = {"Back", "Hero", "Hero", "Front", "Panel"};
    EXPECT_EQ(backend_->lastFrameNames(), expected);
    const DrawItem* body = Find("Hero");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind, DrawKind::Skeleton);
    EXPECT_EQ(body->sprite, "hand_body");
    EXPECT_TRUE(body->screenSpace);
    EXPECT_EQ(body->view, DrawItem::kOverlay);
    EXPECT_FLOAT_EQ(body->color.r, 1.0f);
    EXPECT_FLOAT_EQ(body->color.g, 0.0f);
    // 0.8 of its own times the group's 0.5.
    EXPECT_FLOAT_EQ(body->color.a, 0.4f) << "its alpha under the group's";
    // Skeleton units are a hundred canvas units; the screen's centre is (540, 960).
    EXPECT_NEAR(body->world[3].x, 540.0f, 1e-3f);
    EXPECT_NEAR(body->world[3].y, 960.0f, 1e-3f);
    // Item 2 is Hero's second slot, the tip. Its bone sits 1 unit above the root, which is 100 on
    // the canvas: 960 + 100 = 1060.
    EXPECT_NEAR(backend_->lastFrame()[2].world[3].y, 1060.0f, 1e-3f) << "the tip, a bone above";

    // A clip fades it like any graphic; switched off it draws nothing.
    EXPECT_TRUE(hero->SetAnimatedProperty("color.a", 0.0f));
    Frames(1);
    EXPECT_EQ(Count("Hero"), 0);
    // The alpha is restored first, so that the empty result below can come only from switching the
    // component off.
    hero->color.a = 1.0f;
    hero->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Count("Hero"), 0);
}

// The hand is a later sibling and lies over the button's centre. With raycastTarget left at its
// default the tap goes through to the button; once it is set, the hand takes the tap and the count
// stays at 1.
TEST_F(InterfaceAnimationTest, ASkeletonPictureLetsThePointerThroughUnlessAsked) {
    Canvas* screen = MakeCanvas("Screen", 0);
    auto* back = MakeWidget<Button>("Back", screen->transform(), {0, 0}, {400, 400});
    int clicks = 0;
    auto hold = back->onClick.AddListener([&] { ++clicks; });
    RectTransform* rect = MakeRect("Hand", screen->transform(), {0, 0}, {200, 200});
    auto* hand = rect->gameObject()->AddComponent<SkeletonGraphic>();
    hand->Initialize(Hand());
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
    hand->raycastTarget = true;
    Tap(540, 960);
    EXPECT_EQ(clicks, 1) << "the picture now catches the tap";
}

// Hiding keeps everything below alive: the frame goes on for it, the screen and pointer do not.
TEST_F(InterfaceAnimationTest, AHiddenCanvasIsNeitherDrawnNorHitButGoesOn) {
    Canvas* overlay = MakeCanvas("Overlay", 5);
    auto* button = MakeWidget<Button>("Pause", overlay->transform(), {0, 0}, {400, 400});
    int clicks = 0;
    auto hold = button->onClick.AddListener([&] { ++clicks; });
    RectTransform* inner = MakeRect("Inner", overlay->transform(), {0, 0}, {100, 100});
    // A nested canvas with its own sorting, to show that hiding the outer canvas reaches it too.
    inner->gameObject()->AddComponent<Canvas>()->SetOverrideSorting(true);
    Image* gold = MakeImage("Gold", inner->transform(), {0, 0}, {10, 10});
    Canvas* under = MakeCanvas("Under", 0);
    auto* behind = MakeWidget<Button>("Behind", under->transform(), {0, 0}, {400, 400});
    int behindClicks = 0;
    auto holdBehind = behind->onClick.AddListener([&] { ++behindClicks; });

    gold->SetAlpha(0.0f);
    // Started before the canvas is hidden, so the fade has to run its half second out of sight.
    Tween::DOFade(gold, 1.0f, 0.5f);
    overlay->SetHidden(true);
    Frames(1);
    EXPECT_EQ(Find("Pause"), nullptr);
    EXPECT_EQ(Find("Gold"), nullptr) << "a sorting canvas below is hidden too";
    Tap(540, 960);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behindClicks, 1) << "the pointer reaches what lies under it";
    // Enough frames for the fade to finish while the canvas is still hidden.
    Frames(40);
    EXPECT_TRUE(gold->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(gold->color().a, 1.0f) << "its tween went on";

    overlay->SetHidden(false);
    Frames(1);
    EXPECT_NE(Find("Pause"), nullptr);
    EXPECT_NE(Find("Gold"), nullptr);
    // Shown again, the overlay at order 5 covers the canvas at 0, and its button takes the tap.
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
