/*
 * Drives the loading screen through its text cycle, its first fill, and the last steps of a load.
 * The first two run on game time and stop with it, while the steps after the load must run on real
 * time, because the registered scene sets the time scale to 0. The tests advance the clock in
 * frames of a tenth of a second and read the bar, the cover and the active flag after each
 * stretch.
 */
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/Loader.h"

using Tovane::Core::BaseScene;
using Tovane::Core::Loader;

class LoaderTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The new scene stops game time at once: nothing after the load may depend on it.
        engine::SceneManager::RegisterScene("GameScene", [] { engine::Time::SetTimeScale(0.0f); });
        loader = Loader::Create();
    }
    bool Active() const { return loader->gameObject()->activeSelf(); }
    float Cover() const { return loader->splashBG->alpha(); }
    float Bar() const { return loader->slider->value(); }
    Loader* loader = nullptr;
};

TEST_F(LoaderTest, TheLoadingTextCyclesEveryFifthOfASecondOfGameTime) {
    loader->FakeLoading();
    const std::vector<std::string> expected = {"Loading", "Loading.", "Loading..", "Loading...",
                                               "Loading", "Loading.", "Loading.."};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(loader->txtLoading->text(), expected[i]) << "after " << i * 0.2 << " s";
        // Two frames make 0.2 s, one step of the text. Seven expected texts cover the four-step
        // cycle and its return to the start.
        Frames(2);
    }
    // Game time: with the game stopped the text stays.
    engine::Time::SetTimeScale(0.0f);
    const std::string held = loader->txtLoading->text();
    Frames(10);
    EXPECT_EQ(loader->txtLoading->text(), held);
}

TEST_F(LoaderTest, TheFirstFillReachesFourFifthsInThreeSecondsOfGameTime) {
    loader->FakeLoading();
    EXPECT_TRUE(loader->objProgress->activeSelf());
    Frames(16);
    // Half of the three seconds gives half of 0.8, that is 0.4. Sixteen frames are up to 1.6 s,
    // and one frame moves the bar by about 0.027, so the tolerance allows for one frame.
    EXPECT_NEAR(Bar(), 0.4f, 0.03f);
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(Bar(), 0.4f, 0.03f);
    engine::Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
}

TEST_F(LoaderTest, TheLoadsRunTheirLastStepsInRealTime) {
    struct Case {
        const char* name;
        SceneName from;
        bool progress;
        float fillSeconds;  // the final fill before the fade; 0: none
        float fadeSeconds;
    };
    const Case cases[] = {
        {"first load after start-up", SceneName::SplashScene, true, 1.0f, 0.5f},
        {"from the game scene", SceneName::GameScene, false, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand for each case, which gives a fresh loader.
        TearDown();
        SetUp();
        BaseScene::currentSceneName = c.from;
        if (c.progress) loader->FakeLoading();
        Frames(3);
        loader->LoadScene("GameScene");
        EXPECT_EQ(BaseScene::prevSceneName, c.from);
        EXPECT_FLOAT_EQ(Cover(), 1.0f);
        EXPECT_EQ(loader->objProgress->activeSelf(), c.progress);
        // The load takes a few frames; the new scene sets game time to 0.
        int frames = 0;
        // The wait is capped at 20 frames, so a load that never ends fails at the check below
        // instead of hanging.
        while (engine::SceneManager::GetActiveScene()->name() != "GameScene" && frames < 20) {
            Frames(1);
            ++frames;
        }
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        Frames(2);
        const int fill = static_cast<int>(c.fillSeconds * 10);
        const int fade = static_cast<int>(c.fadeSeconds * 10);
        if (fill > 0) {
            // With the two frames above this makes nine or ten of the fill's ten, so the bar is
            // just short of full. The next three carry it past the end.
            Frames(fill - 2);
            EXPECT_LT(Bar(), 1.0f);
            EXPECT_FLOAT_EQ(Cover(), 1.0f) << "the cover waits for the full bar";
            Frames(3);
            EXPECT_FLOAT_EQ(Bar(), 1.0f);
            EXPECT_FALSE(loader->txtLoadingRoutine) << "the text cycle ends with the fill";
        }
        Frames(fade / 2);
        EXPECT_GT(Cover(), 0.0f);
        EXPECT_LT(Cover(), 1.0f);
        EXPECT_TRUE(Active());
        Frames(fade);
        EXPECT_FALSE(Active());
    }
}

TEST_F(LoaderTest, ActivationEmptiesTheBarAndFitsATabletScreen) {
    // The object is switched off first, so that switching it on again is a real activation, with a
    // bar at 0.7 to be emptied.
    loader->gameObject()->SetActive(false);
    loader->slider->SetValue(0.7f);
    engine::Screen::SetResolution(1536, 2048);
    loader->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_FLOAT_EQ(loader->canvasScaler->matchWidthOrHeight(), 0.6f);
}
