// The cheat popup on the game scene: its pickers, the battle start, and the DEV button that opens it.
#include "debug/PopupCheat.h"

#include <string>
#include <vector>

#include "data/ItemIDNames.h"
#include "data/SkillTable.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Prefab.h"
#include "tests/screens/GameSceneFixture.h"

namespace {

// Puts one hero on the board, builds the scene and then opens the popup on it. The tests drive the
// popup through its buttons or methods and look at the manager, the screen and the user's
// formation for the effect.
class PopupCheatTest : public screens_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        SetFormation({{ItemID::A, int2(2, 1)}});
        MakeScene();
        // The popup is made after the scene it works on. The null checks stop the test here,
        // before a failed instantiation could be dereferenced.
        engine::GameObject* go = Kestor::GameCore::Prefab::Instantiate(PopupCheat::CreateTemplate());
        cheat = go ? go->GetComponent<PopupCheat>() : nullptr;
        ASSERT_NE(cheat, nullptr);
    }
    void TearDown() override {
        // hideUI is static and outlives the scene, so a test that hid the buttons would otherwise
        // pass that state on to the next one.
        GameManager::hideUI = false;
        GameSceneTest::TearDown();
    }
    PopupCheat* cheat = nullptr;
};

using Press = void (PopupCheat::*)();
enum class Picker { Theme, Melee, Ranger, Skill };

// Negative indexes count from the end of the picker's range: -1 is its last.
struct StepCase {
    const char* name;
    Picker picker;
    int start;
    Press press;
    std::vector<int> seen;  // the index after each press
};

class PopupCheatSteps : public PopupCheatTest, public ::testing::WithParamInterface<StepCase> {
protected:
    // Gives the number of entries in a picker. The hero and skill counts come from the game's own
    // tables, so the step cases need no change when a table grows.
    static int Count(Picker p) {
        switch (p) {
            case Picker::Theme:
                return PopupCheat::kThemeCount;
            case Picker::Melee:
                return PopupCheat::MeleeCount();
            case Picker::Ranger:
                return PopupCheat::RangerCount();
            case Picker::Skill:
                return static_cast<int>(SkillTable::dictSkillsInfo.size());
        }
        return 0;
    }
    // Turns an index counted from the end into a real one: with 5 entries, -1 becomes 4 and -2
    // becomes 3, while 0 and above pass through unchanged.
    static int Resolve(Picker p, int i) { return i < 0 ? Count(p) + i : i; }
    int Index() const {
        switch (GetParam().picker) {
            case Picker::Theme:
                return cheat->themeNumber;
            case Picker::Melee:
                return cheat->meleeIdx;
            case Picker::Ranger:
                return cheat->rangerIdx;
            case Picker::Skill:
                return cheat->SkillIndex();
        }
        return -1;
    }
    // Sets the starting index without pressing anything, so the presses under test are the only
    // steps taken.
    void Start(Picker p, int i) {
        if (p == Picker::Theme) cheat->themeNumber = i;
        if (p == Picker::Melee) cheat->meleeIdx = i;
        if (p == Picker::Ranger) cheat->rangerIdx = i;
        if (p == Picker::Skill) cheat->SetSkillIndex(i);
    }
};

// The background index stays within 0 to 2, the hero indexes within their lines; the skill index
// wraps from the last row to the first going right and stays at the first going left.
TEST_P(PopupCheatSteps, IndexesStayInTheirRange) {
    const StepCase& c = GetParam();
    // The cases need three distinct entries: the ranger row steps to index 2, and the skill row
    // must tell the last entry from the first two after the wrap.
    ASSERT_GE(Count(c.picker), 3);
    Start(c.picker, Resolve(c.picker, c.start));
    std::vector<int> seen, expected;
    PopupCheat* popup = cheat;
    const Press press = c.press;
    // The index is read after each press and not just at the end, so a step that leaves the range
    // and comes back is still caught.
    for (int v : c.seen) {
        (popup->*press)();
        seen.push_back(Index());
        expected.push_back(Resolve(c.picker, v));
    }
    EXPECT_EQ(seen, expected);
}

// In the wrapping skill row with N entries, the start -2 is N-2, and three presses must give N-1,
// 0 and 1. The row names become test names, so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Pickers, PopupCheatSteps,
    ::testing::Values(
        StepCase{"ThemeNextStopsAt2", Picker::Theme, 1, &PopupCheat::TangThemeIdx, {2, 2, 2}},
        StepCase{"ThemePreviousStopsAt0", Picker::Theme, 1, &PopupCheat::GiamThemeIdx, {0, 0}},
        StepCase{"MeleePreviousStaysAt0", Picker::Melee, 0, &PopupCheat::PreIdxMelee, {0, 0}},
        StepCase{"MeleeNextStopsAtTheLast", Picker::Melee, -2, &PopupCheat::NextIdxMelee, {-1, -1}},
        StepCase{"RangerNextMovesOn", Picker::Ranger, 0, &PopupCheat::NextIdxRanger, {1, 2}},
        StepCase{"RangerPreviousStaysAt0", Picker::Ranger, 1, &PopupCheat::PreIdxRanger, {0, 0}},
        StepCase{"SkillRightWrapsToTheFirst", Picker::Skill, -2, &PopupCheat::OnSkillRight, {-1, 0, 1}},
        StepCase{"SkillLeftStaysAtTheFirst", Picker::Skill, 1, &PopupCheat::OnSkillLeft, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupCheatTest, TextsNameTheSelection) {
    // The texts must already be right when the popup opens, before any button is pressed; each
    // later step then has to refresh its own text.
    EXPECT_EQ(TextOf(cheat->txtMeleeID), ItemIDName(PopupCheat::Melee(0)));
    EXPECT_EQ(TextOf(cheat->txtRangerID), ItemIDName(PopupCheat::Ranger(0)));
    EXPECT_EQ(TextOf(cheat->txtThemeIndex), "1");
    cheat->NextIdxMelee();
    EXPECT_EQ(TextOf(cheat->txtMeleeID), ItemIDName(PopupCheat::Melee(1)));
    cheat->OnSkillRight();
    EXPECT_EQ(TextOf(cheat->txtUnlockSkill), ItemIDName(SkillTable::dictSkillsInfo[1].skill));
    cheat->TangThemeIdx();
    EXPECT_EQ(TextOf(cheat->txtThemeIndex), "2");
    // The camera's size, after each zoom.
    manager->mainCamera->SetOrthographicSize(9.0f);
    // The click goes from 9.0 to 8.9. The size is compared exactly, so the zoom has to land on the
    // float 8.9f itself and not merely near it.
    Click(cheat->btnGiamSizeCam);
    EXPECT_EQ(TextOf(cheat->txtSizeCam), "8.9");
    EXPECT_EQ(manager->mainCamera->orthographicSize(), 8.9f);
}

TEST_F(PopupCheatTest, UnlocksTheSelectedSkill) {
    // Row 2 is picked directly and the unlock goes through the button, so the button must act on
    // the current index and not on the first row.
    cheat->SetSkillIndex(2);
    Click(cheat->unlockSkill);
    const UserSkill* s = User::Instance().GetSkill(SkillTable::dictSkillsInfo[2].skill);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Unlocked());
}

// Fight starts the battle from preparation only; in a battle Play is not pressed again.
TEST_F(PopupCheatTest, FightStartsTheBattleOnce) {
    Click(cheat->btnFight);
    EXPECT_EQ(manager->state(), GameState::Playing);
    EXPECT_FALSE(screen->playerUnitIDs.empty());
    // Starting the battle fills this list. Emptying it by hand turns it into a marker: if the
    // second click pressed Play again, the list would be filled once more.
    screen->playerUnitIDs.clear();
    Frames(1, 1.0 / 60.0);
    Click(cheat->btnFight);
    EXPECT_TRUE(screen->playerUnitIDs.empty());
    EXPECT_EQ(manager->state(), GameState::Playing);
}

TEST_F(PopupCheatTest, SpawnsTheSelectedHeroes) {
    // Only the ranger picker moves, so the two spawns must use separate indexes: ranger 1 and
    // melee 0.
    cheat->NextIdxRanger();
    Click(cheat->btnSpawnRanger);
    Click(cheat->btnSpawnMelee);
    // The hero from SetUp holds entry 0 and the spawned ones follow in click order. The size is
    // asserted first because entries 1 and 2 are read below.
    ASSERT_EQ(FormationSize(), 3u);
    const DoiHinh& f = User::Instance().doiHinh();
    EXPECT_EQ(f.quanIDs[1], PopupCheat::Ranger(1));
    EXPECT_EQ(f.quanIDs[2], PopupCheat::Melee(0));
}

// The DEV button takes the place of the screen's buttons while they are hidden.
TEST_F(PopupCheatTest, TheDevButtonShowsOnlyWhileTheButtonsAreHidden) {
    EXPECT_FALSE(Shown(screen->btnCheat.get()));
    // The same button hides and shows again. A frame runs after each click before the visibility
    // of both button sets is checked.
    Click(cheat->btnHideUI);
    Frames(1, 1.0 / 60.0);
    EXPECT_TRUE(Shown(screen->btnCheat.get()));
    EXPECT_FALSE(Shown(screen->btnGroup.get()));
    Click(cheat->btnHideUI);
    Frames(1, 1.0 / 60.0);
    EXPECT_FALSE(Shown(screen->btnCheat.get()));
    EXPECT_TRUE(Shown(screen->btnGroup.get()));
}

}  // namespace
