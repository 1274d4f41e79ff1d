// The skill buttons of the loaded game scene: when they show, when a press launches, the cooldown in
// game time, the ICE strike's timing, and the unlock by a rewarded video.
#include <cstdio>
#include <vector>

#include "app/AutoPlayer.h"

#include "board/LevelPrefab.h"
#include "data/User.h"
#include "data/UserSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ILiveContent.h"
#include "screens/ButtonSkill.h"
#include "screens/PopupUnlockSkill.h"
#include "tests/app/GameSceneAppFixture.h"
#include "units/BaseCharacterController.h"
#include "units/MainCharacter.h"
#include "units/skills/SkillCAB.h"
#include "units/skills/Skill_ICE.h"
#include "units/tasks/CharacterStunTask.h"

namespace app_test {
namespace {

// Drives the skill buttons in the real game scene by invoking their click handlers and then
// stepping frames at a fixed rate. A test first fills the profile through Load, which also builds
// the scene, then calls Play when it needs a running battle, and only then presses a skill.
// Results are read from the live objects: how many skill objects exist, the health of the enemies,
// the task a unit is on and the button's own ready flag. Time is counted in frames of a sixtieth
// of a second, so 12 frames are 0.2 s.
class SkillButtonTest : public GameSceneAppTest {
protected:
    // Level and unlocks go into the profile before the scene is loaded, so the buttons come up
    // with them in place. Levels count from zero: 4 is the fifth level.
    void Load(int level, std::vector<ItemID> unlocked = {}) {
        User& user = User::Instance();
        user.Set(ItemID::PlayingLevel, level);
        for (ItemID id : unlocked) user.UnlockSkill(id);
        LoadGameScene();
    }
    // Inactive children are searched too, since below the fifth level the buttons are there but
    // switched off. Null when no button has the id.
    ButtonSkill* Button(ItemID id) const {
        for (ButtonSkill* b : screen->skillGroup->GetComponentsInChildren<ButtonSkill>(true))
            if (b->skillID == id) return b;
        return nullptr;
    }
    // It returns void because the ASSERT macros can only be used in such a function.
    void Play() {
        screen->btnPlay->onClick.Invoke();
        Frames(2, kDt);
        ASSERT_EQ(manager->state(), GameState::Playing);
    }
    static int LiveCabs() { return Kestor::GameCore::ILiveContent::Count<SkillCAB>(); }
    // Gives a snapshot of plain pointers, good only while the units live. Health is asked as well
    // as side, so a listed unit with none left is not picked.
    static std::vector<MainCharacter*> Enemies() {
        std::vector<MainCharacter*> out;
        MainCharacter::Live().ForEach([&out](MainCharacter* c) {
            if (c->characterSide == CharacterSide::Enemy && c->hp() > 0) out.push_back(c);
        });
        return out;
    }
};

TEST_F(SkillButtonTest, ButtonsShowFromTheFifthLevel) {
    for (const auto& [level, shown] : {std::pair{3, false}, std::pair{4, true}}) {
        SCOPED_TRACE(level);
        // The framework has already run SetUp once, so each pass ends the world before it and
        // builds a new one. The last one is ended by the framework's own TearDown.
        TearDown();
        SetUp();
        Load(level);
        for (ItemID id : {ItemID::CAB, ItemID::ICE, ItemID::BALL, ItemID::GUN}) {
            ButtonSkill* b = Button(id);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->gameObject()->activeSelf(), shown);
            EXPECT_TRUE(b->btnLockSkill->gameObject()->activeSelf()) << "locked on a new profile";
        }
    }
}

TEST_F(SkillButtonTest, APressLaunchesOnlyInBattleAndOnlyWhenReady) {
    Load(6, {ItemID::CAB});
    ButtonSkill* cab = Button(ItemID::CAB);
    ASSERT_NE(cab, nullptr);
    EXPECT_FALSE(cab->btnLockSkill->gameObject()->activeSelf());
    // Before Play a kill would never be counted: the press does nothing.
    cab->btnPlaySkill->onClick.Invoke();
    EXPECT_EQ(LiveCabs(), 0);
    // A refused press must not start the cooldown either.
    EXPECT_TRUE(cab->isReady);

    Play();
    cab->btnPlaySkill->onClick.Invoke();
    EXPECT_EQ(LiveCabs(), 1);
    EXPECT_FALSE(cab->isReady);
    cab->btnPlaySkill->onClick.Invoke();
    EXPECT_EQ(LiveCabs(), 1) << "a press during the cooldown does nothing";

    // Game time standing still holds the cooldown; it runs out in game time.
    engine::Time::SetTimeScale(0.0f);
    // No frame has run since the press, so the whole cooldown is still ahead. The exact comparison
    // after 30 s of stopped time is right because nothing may have been added or taken away.
    const float left = cab->timer;
    Frames(60 * 30, kDt);
    EXPECT_FALSE(cab->isReady);
    EXPECT_EQ(cab->timer, left);
    engine::Time::SetTimeScale(1.0f);
    // Seconds to frames: a cooldown of 10 s would give 602. The two extra frames cover the
    // fraction lost in the cast and the rounding of summed steps.
    Frames(static_cast<int>(cab->cooldown * 60.0f) + 2, kDt);
    EXPECT_TRUE(cab->isReady);
}

TEST_F(SkillButtonTest, IceHitsItsBandAfterAQuarterSecondAndStunsItAfterPointEightFive) {
    Load(12, {ItemID::ICE});
    // At level 1 the freeze does no damage; ten levels up it does.
    User::Instance().GetSkill(ItemID::ICE)->SetCurrentLevel(11);
    Play();
    std::vector<MainCharacter*> enemies = Enemies();
    ASSERT_GE(enemies.size(), 3u);
    // One in the band, one under it and one over it.
    const float heights[] = {6.5f, 4.0f, 9.6f};
    // Only the height changes; each unit keeps its place on the other axes.
    for (size_t i = 0; i < 3; ++i) {
        glm::vec3 p = enemies[i]->transform()->position();
        p.y = heights[i];
        enemies[i]->transform()->SetPosition(p);
    }
    std::vector<int> hp;
    for (size_t i = 0; i < 3; ++i) hp.push_back(enemies[i]->hp());
    const int dmg = User::Instance().GetSkill(ItemID::ICE)->GetSkillDmg();
    // With zero damage the health check after the strike would pass without any hit.
    ASSERT_GT(dmg, 0);
    Button(ItemID::ICE)->btnPlaySkill->onClick.Invoke();
    auto* controller = enemies[0]->GetModule<Zarnet::BaseCharacterController>();
    ASSERT_NE(controller, nullptr);
    // 12 and then 18 frames since the press, one check on each side of the 0.25 s hit.
    Frames(12, kDt);  // 0.2 s
    EXPECT_EQ(enemies[0]->hp(), hp[0]);
    Frames(6, kDt);  // 0.3 s
    EXPECT_EQ(enemies[0]->hp(), hp[0] - dmg);
    EXPECT_EQ(enemies[1]->hp(), hp[1]);
    EXPECT_EQ(enemies[2]->hp(), hp[2]);
    EXPECT_NE(controller->curTask, controller->stunTask);
    // 48 and then 54 frames, one check on each side of the 0.85 s stun.
    Frames(30, kDt);  // 0.8 s
    EXPECT_NE(controller->curTask, controller->stunTask);
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<Skill_ICE>(), 0);
    Frames(6, kDt);  // 0.9 s
    EXPECT_EQ(controller->curTask, controller->stunTask);
    Frames(6, kDt);  // the stun's work begins with its visual
    const std::vector<Skill_ICE*> ice = Kestor::GameCore::ILiveContent::GetAll<Skill_ICE>();
    // One visual in all, so the units under and over the band got none.
    ASSERT_EQ(ice.size(), 1u);
    EXPECT_EQ(ice[0]->root.get(), enemies[0]);
    EXPECT_EQ(ice[0]->transform()->parent(), enemies[0]->transform());
}

TEST_F(SkillButtonTest, AUnitWithoutAStunIsLeftAsItIs) {
    Load(12, {ItemID::ICE});
    Play();
    std::vector<MainCharacter*> enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    glm::vec3 p = enemies[0]->transform()->position();
    p.y = 6.5f;
    enemies[0]->transform()->SetPosition(p);
    auto* controller = enemies[0]->GetModule<Zarnet::BaseCharacterController>();
    ASSERT_NE(controller, nullptr);
    // Taken away before the press, so the strike finds a unit in its band with nothing to start.
    controller->stunTask = nullptr;
    Button(ItemID::ICE)->btnPlaySkill->onClick.Invoke();
    // One second, past both the hit at 0.25 s and the stun at 0.85 s.
    Frames(60, kDt);
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<Skill_ICE>(), 0);
    EXPECT_EQ(manager->state(), GameState::Playing);
}

TEST_F(SkillButtonTest, AVideoUnlocksTheSkillAndShowsItsPopup) {
    UseVideos("complete");
    Load(5);
    ButtonSkill* cab = Button(ItemID::CAB);
    ASSERT_NE(cab, nullptr);
    ASSERT_TRUE(cab->imgAds->gameObject()->activeSelf()) << "CAB can be unlocked at level 5";
    EXPECT_FALSE(Button(ItemID::GUN)->imgAds->gameObject()->activeSelf()) << "GUN waits for level 25";
    Frames(30, kDt);
    // The press goes to the lock, not to the play button; the unlock is checked only after the
    // video has been watched.
    cab->btnLockSkill->onClick.Invoke();
    WatchVideo();
    EXPECT_TRUE(User::Instance().GetSkill(ItemID::CAB)->Unlocked());
    EXPECT_FALSE(cab->btnLockSkill->gameObject()->activeSelf());
    auto* popup = popups->GetPopup<PopupUnlockSkill>(PopupID::PopupUnlockSkill);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->id, ItemID::CAB);
}

TEST_F(SkillButtonTest, TheScriptedPlayerFiresAnUnlockedSkillInBattle) {
    Load(6, {ItemID::CAB});
    ButtonSkill* cab = Button(ItemID::CAB);
    ButtonSkill* gun = Button(ItemID::GUN);
    ASSERT_TRUE(cab && gun);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    app::AutoPlayer player(1, out);
    bool fired = false;
    for (int frame = 0; frame < 60 * 60 && !fired && !player.finished(); ++frame) {
        player.Tick();
        engine::Engine::Step(kDt);
        // Looked at right after each step, so the state checked is that of the frame in which the
        // skill went off. The loop then ends.
        if (!cab->isReady) {
            fired = true;
            EXPECT_EQ(manager->state(), GameState::Playing) << "only during the battle";
        }
    }
    std::fclose(out);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(gun->isReady) << "a locked skill stays under its lock";
}

}  // namespace
}  // namespace app_test
