/*
 * Checks how a button shows its on and off looks through a skeleton graphic and two
 * optional-looking parts, an animation name and a child object for the off look. Make builds a
 * button from a LookCase, and the same row says what the off look must then be, so setup and
 * expectation stay together. The parameterised test drives the look through SetInteractable, first
 * off and then on. A last test calls SetHighlight directly, on a button with no graphic at all,
 * and checks that the interactable flag does not follow the look.
 */
#include "screens/AnimButton.h"

#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "tests/engine/core/EngineFixture.h"

using engine::GameObject;

namespace {

// Parsed on the first call and shared by every button after that, which is fine as callers get it
// as const. The animation names must stay "on" and "off", the names Make hands to the button.
std::shared_ptr<const engine::SkeletonData> Glow() {
    static auto data = engine::SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "glow",
      "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": [{"name": "default", "attachments": {"body": "glow_body"}}],
      "animations": [{"name": "on", "duration": 1}, {"name": "off", "duration": 1}]
    })"));
    return data;
}

}  // namespace

// The four ways a button may be set up: with or without an off animation and an off object.
struct LookCase {
    const char* name;
    bool withOffAnim, withOffObj;
    const char* offTrack;  // what track 0 holds in the off look
    // True in the rows without an off object: with nothing to take its place, the graphic itself
    // has to stay visible.
    bool graphicShownOff;
};

class AnimButtonTest : public EngineTest {
protected:
    AnimButton* Make(const LookCase& c) {
        GameObject* go = GameObject::Create<engine::RectTransform>("Button");
        auto* button = go->AddComponent<AnimButton>();
        auto* graphic = GameObject::Create<engine::RectTransform>("Anim", go->transform())
                            ->AddComponent<engine::SkeletonGraphic>();
        graphic->Initialize(Glow());
        // Starts nearly transparent, so the later check for an alpha of 1 passes only if the on
        // look really sets it.
        graphic->color = engine::Color(1.0f, 1.0f, 1.0f, 0.2f);
        button->anim = graphic;
        button->onAnim = "on";
        if (c.withOffAnim) button->offAnim = "off";
        button->onObj = GameObject::Create("On", go->transform());
        if (c.withOffObj) button->offObj = GameObject::Create("Off", go->transform());
        return button;
    }
    // An idle track gives "", which is not the same as "<empty>": rows without an off animation
    // expect an entry of that name on the track. Needs a button whose anim is set.
    static std::string Track0(const AnimButton& b) {
        const engine::TrackEntry* e = b.anim->animationState()->GetCurrent(0);
        return e ? e->animationName() : "";
    }
};

class AnimButtonLooks : public AnimButtonTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(AnimButtonLooks, InteractableSwitchesBetweenTheTwoLooks) {
    const LookCase& c = GetParam();
    AnimButton* b = Make(c);

    // A new button is already interactable, so going off first makes both calls a real change.
    b->SetInteractable(false);
    EXPECT_FALSE(b->interactable());
    EXPECT_EQ(Track0(*b), c.offTrack);
    EXPECT_FALSE(b->onObj->activeSelf());
    // Without the flag Make leaves offObj unset, and there is no object to ask.
    if (c.withOffObj) {
        EXPECT_TRUE(b->offObj->activeSelf());
    }
    EXPECT_EQ(b->anim->gameObject()->activeSelf(), c.graphicShownOff);

    b->SetInteractable(true);
    EXPECT_TRUE(b->interactable());
    EXPECT_EQ(Track0(*b), "on");
    EXPECT_TRUE(b->anim->animationState()->GetCurrent(0)->loop);
    EXPECT_EQ(b->anim->color.a, 1.0f);
    EXPECT_TRUE(b->onObj->activeSelf());
    if (c.withOffObj) {
        EXPECT_FALSE(b->offObj->activeSelf());
    }
    EXPECT_TRUE(b->anim->gameObject()->activeSelf());
}

// In Full the off object replaces the graphic, which is hidden although its track holds "off". In
// NoOffObj the graphic stays shown and plays "off" itself. Bare has neither, so the graphic stays
// shown with the empty animation.
INSTANTIATE_TEST_SUITE_P(Setups, AnimButtonLooks,
                         ::testing::Values(LookCase{"Full", true, true, "off", false},
                                           LookCase{"NoOffAnim", false, true, "<empty>", false},
                                           LookCase{"NoOffObj", true, false, "off", true},
                                           LookCase{"Bare", false, false, "<empty>", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A look is only a picture: the button keeps its own interactable state.
TEST_F(AnimButtonTest, HighlightLeavesInteractableAlone) {
    // No anim, no off object: SetHighlight has to cope with onObj alone.
    auto* b = GameObject::Create<engine::RectTransform>("Button")->AddComponent<AnimButton>();
    auto* on = GameObject::Create("On", b->transform());
    b->onObj = on;
    b->SetHighlight(false);
    EXPECT_TRUE(b->interactable());
    EXPECT_FALSE(on->activeSelf());
}
