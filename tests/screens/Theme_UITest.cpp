/*
 * Checks the component that shows and hides lists of objects according to the scene's current
 * theme. Its work happens on activation, so Make returns it on an inactive holder; a test fills
 * the lists, sets the static theme and then activates the holder. The parameterised cases cover
 * overlapping lists, and the later tests cover a changed theme and destroyed objects.
 */
#include "screens/Theme_UI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "screens/BaseScene.h"
#include "tests/engine/core/EngineFixture.h"

using engine::GameObject;

class Theme_UITest : public EngineTest {
protected:
    void TearDown() override {
        // The theme is static and outlives the test, so it goes back to Normal; the tests that set
        // no theme of their own count on that.
        Tovane::Core::BaseScene::theme = Theme::Normal;
        EngineTest::TearDown();
    }
    // An inactive holder, so that the step runs when the test activates it.
    Theme_UI* Make() {
        holder = GameObject::Create("Theme");
        holder->SetActive(false);
        return holder->AddComponent<Theme_UI>();
    }
    GameObject* holder = nullptr;
};

struct ThemeCase {
    const char* name;
    Theme current;
    bool normalShown, noelShown, sharedShown;
};

class Theme_UICases : public Theme_UITest, public ::testing::WithParamInterface<ThemeCase> {};

// "shared" is listed under Normal, then under Noel: the last entry decides.
TEST_P(Theme_UICases, ShowsOnlyTheCurrentThemesObjects) {
    const ThemeCase& c = GetParam();
    Tovane::Core::BaseScene::theme = c.current;
    Theme_UI* ui = Make();
    GameObject* normal = GameObject::Create("Normal");
    GameObject* noel = GameObject::Create("Noel");
    GameObject* shared = GameObject::Create("Shared");
    // Each object starts in the state opposite to the expected one, so a component that did
    // nothing would fail.
    noel->SetActive(!c.noelShown);
    normal->SetActive(!c.normalShown);
    // With Normal current, the first entry shows the shared object and the Noel entry then hides
    // it; with Noel current it is hidden first and then shown. The null in the second list must be
    // passed over without stopping the objects after it.
    ui->themeObjectsList = {{Theme::Normal, {normal, shared}}, {Theme::Noel, {noel, nullptr, shared}}};
    holder->SetActive(true);
    EXPECT_EQ(normal->activeSelf(), c.normalShown);
    EXPECT_EQ(noel->activeSelf(), c.noelShown);
    EXPECT_EQ(shared->activeSelf(), c.sharedShown);
}

INSTANTIATE_TEST_SUITE_P(Themes, Theme_UICases,
                         ::testing::Values(ThemeCase{"Normal", Theme::Normal, true, false, false},
                                           ThemeCase{"Noel", Theme::Noel, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The step runs at every activation, so a theme changed meanwhile is picked up.
TEST_F(Theme_UITest, EachActivationFollowsTheCurrentTheme) {
    Theme_UI* ui = Make();
    GameObject* noel = GameObject::Create("Noel");
    ui->themeObjectsList = {{Theme::Noel, {noel}}};
    holder->SetActive(true);
    // The theme is still Normal here, so a list for Noel alone is hidden.
    EXPECT_FALSE(noel->activeSelf());
    // Switching the component off switches off its holder, and the object's state is then left
    // alone until the next activation.
    ui->SetActive(false);
    EXPECT_FALSE(holder->activeSelf());
    Tovane::Core::BaseScene::theme = Theme::Noel;
    ui->SetActive(true);
    EXPECT_TRUE(noel->activeSelf());
}

TEST_F(Theme_UITest, DestroyedObjectsAreSkipped) {
    Theme_UI* ui = Make();
    GameObject* gone = GameObject::Create("Gone");
    ui->themeObjectsList = {{Theme::Noel, {gone}}};
    // The object is destroyed after it was listed, so the activation meets an entry whose object
    // no longer exists and must get past it.
    GameObject::DestroyImmediate(gone);
    holder->SetActive(true);
    EXPECT_TRUE(holder->activeSelf());
}
