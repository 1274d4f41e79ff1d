// Heroes, skills, the formation, revivals and tutorials in the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ProfileFixture.h"
#include "data/ItemIDNames.h"
#include "engine/core/Log.h"
#include "framework/DataPersistent.h"

using fixtures::ProfileTest;

namespace {

// Starts a fresh profile for each test and records which heroes and skills are announced as the
// ones in use. The tests change the profile through user and check three things: the record in
// memory, the events raised, and the file as Saved reads it back.
class UserHeroTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The profile is started before the listeners are added, so announcements made by the
        // start itself don't appear in the vectors.
        user = &Started();
        heroSub = GameEvent::OnChangeUsingHero.AddListener([this](ItemID id) { usingHeroes.push_back(id); });
        skillSub =
            GameEvent::OnchangeUsingSkill.AddListener([this](ItemID id) { usingSkills.push_back(id); });
    }
    // The profile as the file holds it now.
    UserData Saved() const { return *DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true); }

    User* user = nullptr;
    std::vector<ItemID> usingHeroes, usingSkills;
    // Declared after the vectors, so the subscriptions are destroyed before the lists their
    // callbacks write to.
    engine::Subscription heroSub, skillSub;
};

struct SkillMathCase {
    ItemID skill;
    int level;
    int damage;
};

TEST_F(UserHeroTest, SkillDamageGrowsPerLevel) {
    // ICE: base 0 and 5 a level; CAB: base 25 and 5% of it a level, in floats, truncated.
    const SkillMathCase cases[] = {
        {ItemID::ICE, 1, 0},  {ItemID::ICE, 3, 10},  {ItemID::CAB, 1, 25},   {ItemID::CAB, 2, 26},
        {ItemID::CAB, 3, 27}, {ItemID::CAB, 10, 36}, {ItemID::BALL, 2, 157}, {ItemID::Skill_None, 50, 0},
    };
    // Level 1 is the bare base, so growth counts level - 1 steps. CAB at level 3 is 25 + 2 * 1.25
    // = 27.5, cut to 27, and at level 10 it is 25 + 9 * 1.25 = 36.25, cut to 36.
    for (const SkillMathCase& c : cases) {
        UserSkill skill(c.skill);
        skill.currentLevel = c.level;
        EXPECT_EQ(skill.GetSkillDmg(), c.damage) << ItemIDName(c.skill) << " level " << c.level;
    }
}

TEST_F(UserHeroTest, SkillPowerAndPrices) {
    UserSkill cab(ItemID::CAB);
    cab.currentLevel = 3;
    EXPECT_EQ(cab.GetSkillPower(), 110);
    EXPECT_EQ(cab.GetUpgradePower(), 5);
    // Gold is an item and not a skill: its price increment falls back to 0, whereas asking for its
    // power throws, as checked at the end.
    const std::pair<ItemID, int> increments[] = {
        {ItemID::CAB, 200}, {ItemID::ICE, 400}, {ItemID::BALL, 600}, {ItemID::GUN, 800}, {ItemID::Gold, 0}};
    for (const auto& [skill, inc] : increments)
        EXPECT_EQ(UserSkill(skill).GetGoldInc(), inc) << ItemIDName(skill);
    EXPECT_EQ(UserSkill(ItemID::ICE).AdsToUnlock(), 1);
    EXPECT_EQ(UserSkill(ItemID::ICE).LevelToUnlock(), 10);
    // Without a table row there is no power to grow.
    EXPECT_THROW(UserSkill(ItemID::Gold).GetSkillPower(), std::runtime_error);
}

struct UpgradeCase {
    bool unlocked;
    int level;
    int curMaxLevel;
    UpgradeType type;
};

TEST_F(UserHeroTest, UpgradeTypeFollowsLevelAndCap) {
    const UpgradeCase cases[] = {
        {false, 1, 5, UpgradeType::Unlock}, {true, 1, 5, UpgradeType::Level},
        {true, 5, 5, UpgradeType::Evolve},  {true, 9, 10, UpgradeType::Level},
        {true, 10, 10, UpgradeType::None},  {true, 9, 9, UpgradeType::None},
    };
    // A locked hero gives Unlock whatever its level, and one below its cap gives Level. Standing
    // at the cap is not enough for an evolution: 5/5 offers one, but 10/10 and 9/9 give None.
    for (const UpgradeCase& c : cases) {
        UserHero hero(ItemID::B);
        hero.unlocked = c.unlocked;
        hero.level = c.level;
        hero.curMaxLevel = c.curMaxLevel;
        EXPECT_EQ(hero.GetUpgradeType(), c.type) << c.unlocked << " " << c.level << "/" << c.curMaxLevel;
    }
    UserHero locked(ItemID::B);
    EXPECT_FALSE(locked.CanUpLevel());
    EXPECT_FALSE(user->GetHero(ItemID::A)->CanEvolve());
}

TEST_F(UserHeroTest, UnlockingAHeroMakesItTheOneInUseAndLockingNever) {
    // Points at the live record in the profile, so the change made by UnlockHero further down is
    // visible through it.
    UserHero* b = user->GetHero(ItemID::B);
    std::vector<ItemID> unlocked;
    auto sub1 = GameEvent::OnUnlockHero.AddListener([&](ItemID id) { unlocked.push_back(id); });

    b->SetUnlocked(false);
    EXPECT_EQ(user->UsingHero(), ItemID::A);
    EXPECT_TRUE(usingHeroes.empty());

    user->UnlockHero(ItemID::B);
    EXPECT_TRUE(b->unlocked);
    EXPECT_EQ(user->UsingHero(), ItemID::B);
    EXPECT_EQ(usingHeroes, std::vector<ItemID>{ItemID::B});
    EXPECT_EQ(Saved().usingHero, ItemID::B);
    // Counted over both calls: the lock and the unlock together raise this event twice, while the
    // hero in use is announced once.
    EXPECT_EQ(unlocked, (std::vector<ItemID>{ItemID::B, ItemID::B}));

    // Choosing the hero already in use neither announces nor writes.
    std::filesystem::remove(File(User::UserDataPath));
    user->SetUsingHero(ItemID::B);
    EXPECT_EQ(usingHeroes.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(File(User::UserDataPath)));
}

TEST_F(UserHeroTest, LevelsAndStarsAreSavedAndAnnounced) {
    std::vector<ItemID> levelled, starred;
    auto sub2 = GameEvent::OnUpLevelHero.AddListener([&](ItemID id) { levelled.push_back(id); });
    auto sub3 = GameEvent::OnUpStarHero.AddListener([&](ItemID id) { starred.push_back(id); });
    user->UpLevelHero(ItemID::A);
    user->UpStarHero(ItemID::A);
    EXPECT_EQ(user->GetHero(ItemID::A)->curMaxLevel, 10);
    // The second star raises upStarCount to 2 but leaves the cap at 10, so the cap can't be worked
    // out from the star count.
    user->UpStarHero(ItemID::A);
    // Kept in a variable because the hero pointer below points into it; taken from a temporary, it
    // would dangle.
    const UserData saved = Saved();
    const UserHero* a = saved.GetHero(ItemID::A);
    EXPECT_EQ(a->level, 2);
    EXPECT_EQ(a->curMaxLevel, 10);
    EXPECT_EQ(a->upStarCount, 2);
    EXPECT_EQ(levelled, std::vector<ItemID>{ItemID::A});
    EXPECT_EQ(starred, (std::vector<ItemID>{ItemID::A, ItemID::A}));
}

TEST_F(UserHeroTest, UnitDataFeedsStarSkinAndEnemyStep) {
    const CharacterData* data = CharacterDataManager::Instance().Get(ItemID::C);
    ASSERT_NE(data, nullptr);
    UserHero c(ItemID::C);
    c.upStarCount = 1;
    c.enemyLevelUpCount = 3;
    EXPECT_EQ(c.Star(), data->star + 1);
    // The star count picks the skin but is held to the last one there is: with a single skin the
    // index stays 0.
    EXPECT_EQ(c.SkinIdx(), std::min(1, static_cast<int>(data->spineData.skins.size()) - 1));
    EXPECT_EQ(c.EnemyLevelUp(), data->enemyLvUpPerLevel * 3);
    // An id without unit data has no star of its own, so the result is 0.
    EXPECT_EQ(UserHero(ItemID::Gold).Star(), 0);
}

TEST_F(UserHeroTest, SkillUnlocksAndUpgrades) {
    UserSkill* cab = user->GetSkill(ItemID::CAB);
    // Calling SetUnlocked with false must not put the skill in use, nor announce it.
    cab->SetUnlocked(false);
    EXPECT_EQ(user->UsingSkill(), ItemID::Skill_None);
    EXPECT_TRUE(usingSkills.empty());

    user->UnlockSkill(ItemID::CAB);
    EXPECT_TRUE(cab->unlocked);
    EXPECT_EQ(user->UsingSkill(), ItemID::CAB);
    EXPECT_EQ(usingSkills, std::vector<ItemID>{ItemID::CAB});
    // An unlock also shows up as an item count of 1 under the skill's id.
    EXPECT_EQ((*user)[ItemID::CAB], 1);

    // The empty skill is always unlocked and never chosen by an unlock.
    UserSkill* none = user->GetSkill(ItemID::Skill_None);
    none->SetUnlocked(false);
    EXPECT_TRUE(none->unlocked);
    user->UnlockSkill(ItemID::Skill_None);
    EXPECT_EQ(user->UsingSkill(), ItemID::CAB);
    EXPECT_EQ((*user)[ItemID::Skill_None], 1);

    // Level 100 is the ceiling: the upgrade below leaves it there.
    cab->currentLevel = 100;
    user->UpgradeSkill(ItemID::CAB);
    EXPECT_EQ(Saved().skills[1].currentLevel, 100);
    // Negative levels are raised to 0 in memory.
    cab->SetCurrentLevel(-3);
    EXPECT_EQ(cab->currentLevel, 0);
    EXPECT_EQ(Saved().skills[1].currentLevel, 1);  // level 0 is repaired as the file is read

    // Values below 1 are raised to 1, so 0 reads back as 1, while 4 is kept as given.
    user->SetNextSkill(0);
    EXPECT_EQ(user->NextSkill(), 1);
    user->SetNextSkill(4);
    EXPECT_EQ(user->NextSkill(), 4);
}

TEST_F(UserHeroTest, SkillLettersAreTheHeroesThatSpellIt) {
    // BALL spells B, A, L (each once): A is owned from the start.
    EXPECT_FALSE(user->IsSkillUnlock(ItemID::BALL));
    // The second L of BALL doesn't count, so one owned hero of three gives a third and not a
    // quarter.
    EXPECT_FLOAT_EQ(user->SkillUnlockPercentage(ItemID::BALL), 1.0f / 3.0f);
    // Writing the field directly marks the hero as owned without putting it in use, which is all
    // the letter count looks at.
    user->GetHero(ItemID::L)->unlocked = true;
    EXPECT_FLOAT_EQ(user->SkillUnlockPercentage(ItemID::BALL), 2.0f / 3.0f);
    user->GetHero(ItemID::B)->unlocked = true;
    EXPECT_TRUE(user->IsSkillUnlock(ItemID::BALL));
    // "Skill_None" spells S and N; "Zombie" no hero at all: unlocked, yet 0 of 0 owned reads 0.
    EXPECT_FLOAT_EQ(user->SkillUnlockPercentage(ItemID::Skill_None), 0.0f);
    EXPECT_TRUE(user->IsSkillUnlock(ItemID::Zombie));
    EXPECT_FLOAT_EQ(user->SkillUnlockPercentage(ItemID::Zombie), 0.0f);
}

TEST_F(UserHeroTest, FormationChangesAreLoggedAndSaved) {
    int announced = 0;
    auto sub4 = GameEvent::OnDoiHinhChanged.AddListener([&] { ++announced; });
    engine::LogCapture log;
    user->AddContentDoiHinh(ItemID::B, int2(1, 1));
    EXPECT_EQ(announced, 1);
    // Slot (1, 1) is the second cell of its line, since x counts from 0 at the left.
    EXPECT_TRUE(log.Contains(" | _ |  | B |  | _ |  | _ |  | _ | \n"));
    EXPECT_EQ(Saved().doiHinh.quanIDs.back(), ItemID::B);

    // The cell decides, not the unit named.
    user->RemoveContentDoiHinh(ItemID::H, int2(2, 2));
    // A stood on (2, 2), so A is the one removed although H was named. Both H units stay, and the
    // slot list shrinks in step with the ids.
    EXPECT_EQ(user->doiHinh().quanIDs, (std::vector<ItemID>{ItemID::H, ItemID::H, ItemID::B}));
    EXPECT_EQ(Saved().doiHinh.quanSlots, (std::vector<int2>{int2(4, 0), int2(0, 0), int2(1, 1)}));
    // Removal is saved but not announced; the count is still the one from adding B.
    EXPECT_EQ(announced, 1);
    // Nobody stands on (3, 2), so the formation keeps its three units.
    user->RemoveContentDoiHinh(ItemID::A, int2(3, 2));
    EXPECT_EQ(user->doiHinh().quanIDs.size(), 3u);
}

TEST_F(UserHeroTest, UnequalFormationListsAreReported) {
    DoiHinh d;
    d.quanIDs = {ItemID::A, ItemID::H};
    // One slot for two ids. ToString logs both lists and still draws the unit that has a slot: (0,
    // 2) is the first cell of the first line.
    d.quanSlots = {int2(0, 2)};
    engine::LogCapture log;
    const std::string text = d.ToString();
    EXPECT_TRUE(log.Contains("quanIDs.Count != quanSlots.Count\nA|H|\n(0, 2)|"));
    EXPECT_EQ(text.substr(0, 10), " | A |  | ");
}

TEST_F(UserHeroTest, DeadHeroesAndTutorials) {
    user->AddHeroDead(ItemID::B, int2(1, 2));
    user->AddHeroDead(ItemID::H, int2(0, 0));
    // Id and cell must both match for an entry to go: B is listed, but at (1, 2).
    user->RemoveHeroDead(ItemID::B, int2(0, 0));  // no such pair
    EXPECT_EQ(Saved().deadHeroID.size(), 2u);
    user->RemoveHeroDead(ItemID::B, int2(1, 2));
    EXPECT_EQ(Saved().deadHeroID, (std::vector<std::pair<ItemID, int2>>{{ItemID::H, int2(0, 0)}}));

    engine::LogCapture log;
    EXPECT_FALSE(user->IsCompletedTutID(TutID::Level1));
    // Completing the same tutorial twice appends it twice, which is why the saved list holds 5 two
    // times. Code that counts entries must allow for repeats.
    user->SetCompletedTutID(TutID::Level1);
    user->SetCompletedTutID(TutID::Level1);
    EXPECT_TRUE(log.Contains("+++++++++++ Complete Tut Level1"));
    EXPECT_TRUE(user->IsCompletedTutID(TutID::Level1));
    EXPECT_FALSE(user->IsCompletedTutID(TutID::MergeLine));
    EXPECT_EQ(Saved().completedTutID, (std::vector<int32_t>{5, 5}));
}

TEST_F(UserHeroTest, CountersAndWinsAreSaved) {
    user->SetGoldBuyMeele(416);
    user->SetUnlockX2Speed(true);
    // Wins are counted for the current map, so it has to be set before WinRate; map 0 stays at 0.
    user->SetMap(2);
    user->WinRate(true);
    user->WinRate(false);
    const UserData saved = Saved();
    EXPECT_EQ(saved._goldBuyMeele, 416);
    EXPECT_TRUE(saved.isUnlockX2Speed);
    EXPECT_EQ(user->GetWinMap(2), 1);
    EXPECT_EQ(user->GetWinMap(0), 0);
    EXPECT_EQ(saved.items.at(ItemID::Win), 1);
    EXPECT_EQ(saved.items.at(ItemID::Lose), 1);
    // The loss sets the streak back to 0 but keeps its entry; at() would throw if it had been
    // erased.
    EXPECT_EQ(saved.items.at(ItemID::WinStreak), 0);
    EXPECT_EQ(saved.items.at(ItemID::PlayingLevel), 2);
}

}  // namespace
