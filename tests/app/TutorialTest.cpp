// The first-level tutorial across scene loads and restarts, in the scenes the executable builds:
// leaving the game scene mid-script starts it over in the next one of the same session, a restart
// (the next session) finds it done, and the scripted player follows it on a fresh profile.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/AutoPlayer.h"
#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "screens/PopupGDPR.h"
#include "screens/TutorialManager.h"
#include "services/FirebaseManager.h"
#include "tests/app/GameSceneAppFixture.h"
#include "units/Slot.h"

namespace app_test {
namespace {

class TutorialTest : public GameSceneAppTest {
protected:
    // A fresh install's first session at the first level.
    void SetUp() override {
        GameSceneAppTest::SetUp();
        User::Instance().SetSessionCount(0);
    }
    static TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    // A tap as the pointer gives it: every click handler of the button hears it.
    static void Tap(engine::Button* button) {
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
        engine::PointerEventData tap;
        engine::EventSystem::Execute<engine::IPointerClickHandler>(
            button->gameObject(), [&](engine::IPointerClickHandler& h) { h.OnPointerClick(tap); });
    }
    static bool AtFirstStep(const TutorialManager* t, const GameScene* s) {
        return t && s && t->showingTutID == TutID::Level1 && !t->stepDone &&
               s->btnBuyMeele->transform()->parent() == t->blockRaycast->transform() &&
               t->blockRaycast->gameObject()->activeInHierarchy();
    }
};

TEST_F(TutorialTest, LeavingMidScriptStartsItOverInTheNextGameScene) {
    LoadGameScene(false);
    ASSERT_TRUE(AtFirstStep(Tutorial(), screen));
    Tap(screen->btnBuyMeele.get());
    Frames(60, kDt);
    ASSERT_NE(Tutorial()->tutorialCell(), nullptr) << "at the move step";

    engine::SceneManager::LoadScene(app::kGameScene);
    Frames(30, kDt);
    screen = GameScene::main();
    EXPECT_TRUE(AtFirstStep(Tutorial(), screen)) << "from the first step again";
    EXPECT_EQ(Tutorial()->tutorialCell(), nullptr);
    EXPECT_FALSE(User::Instance().IsCompletedTutID(TutID::Level1));
}

TEST_F(TutorialTest, ARestartMidScriptFindsItDoneInTheNextSession) {
    LoadGameScene(false);
    ASSERT_TRUE(AtFirstStep(Tutorial(), screen));
    Tap(screen->btnBuyMeele.get());
    Frames(10, kDt);

    // The process dies; the next start reads the profile from its file and goes through start-up.
    engine::Engine::Reset();
    User::ResetInstance();
    ASSERT_GT(art::RegisterGameArt(), 0);
    art::RegisterGameSounds();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(app::kSplashScene);
    Frames(60, kDt);
    if (PopupManager* p = PopupManager::Instance(); p && p->IsPopupActive(PopupID::PopupGDPR))
        p->GetPopup<PopupGDPR>(PopupID::PopupGDPR)->btnAgree->onClick.Invoke();
    Frames(60 * 10, kDt);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), app::kGameScene);
    EXPECT_EQ(User::Instance().SessionCount(), 1);
    EXPECT_TRUE(User::Instance().IsCompletedTutID(TutID::Level1));
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(Tutorial()->showingTutID, TutID::None);
    EXPECT_FALSE(Tutorial()->blockRaycast->gameObject()->activeInHierarchy());
    EXPECT_TRUE(GameScene::main()->btnPlay->gameObject()->activeInHierarchy());
}

TEST_F(TutorialTest, TheScriptedPlayerFollowsTheHandOnAFreshProfile) {
    LoadGameScene(false);
    ASSERT_TRUE(AtFirstStep(Tutorial(), screen));
    FirebaseManager::ClearCalls();
    // What the board holds when the battle starts.
    bool movedHero = false, tutorialSent = false;
    engine::Subscription started = GameEvent::OnStartGame.AddListener([&] {
        for (const auto& ref : Slot::allPlayerSlots)
            if (Slot* s = ref.get(); s && s->position() == int2(2, 2)) movedHero = s->content() != nullptr;
        for (const FirebaseManager::Call& c : FirebaseManager::Calls())
            tutorialSent = tutorialSent || c.event == "tutorial_complete";
    });

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    app::AutoPlayer player(1, out);
    for (int frame = 0; frame < 60 * 120 && !player.finished() && !player.stuck(); ++frame) {
        player.Tick();
        engine::Engine::Step(kDt);
    }
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(movedHero) << "the bought hero was dragged to the lit cell before Play";
    EXPECT_TRUE(tutorialSent);
    EXPECT_TRUE(User::Instance().IsCompletedTutID(TutID::Level1));
    std::rewind(out);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    std::fclose(out);
    EXPECT_EQ(std::string(line).rfind("level 1 ", 0), 0u) << line;
}

}  // namespace
}  // namespace app_test
