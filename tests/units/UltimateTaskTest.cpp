// The ultimate in the shipped game: which kinds carry it, and a boss calling its strike down on the
// nearest hero in a small fight, which hurts the heroes it lands among and nobody of its own side.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/CharacterDataManager.h"
#include "framework/ILiveContent.h"
#include "tests/units/UnitsFixture.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/bullets/SkillUltimateBullet.h"
#include "units/tasks/CharacterUltimateSkill.h"

namespace {

using Zarnet::CharacterUltimateSkill;

class UltimateTaskTest : public UnitsTest {};

// Null means the unit carries no such task; the first test compares that with the unit's data, the
// second stops on it.
CharacterUltimateSkill* UltimateOf(const MainCharacter* unit) {
    return unit->GetComponentInChildren<CharacterUltimateSkill>(true);
}

// A null info counts as no entry, so a kind without the animation fails the expectation instead of
// crashing the test.
bool HasEntryFacing(const AnimInfo* info, AnimDirection d) {
    return info && std::any_of(info->animDatas.begin(), info->animDatas.end(),
                               [d](const AnimData& e) { return e.direction == d; });
}

// Walks the three registry lists twice: once to gather the ids whose templates the world needs,
// once to spawn a unit of each kind and compare what it carries with its data.
TEST_F(UltimateTaskTest, KindsNamingAFallingShotCarryTheUltimateAndNoOthers) {
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    std::vector<ItemID> kinds;
    for (const auto* list : {&registry.meelesMergerOrder, &registry.rangesMergerOrder, &registry.bossesData})
        for (const CharacterData& d : *list) kinds.push_back(d.id);
    // Spawn emits units by template name, so the templates of all kinds must exist before the
    // loop. No battle is started here, hence no battle controller.
    MakeWorld(kinds, false);
    int withUltimate = 0;
    for (const auto* list :
         {&registry.meelesMergerOrder, &registry.rangesMergerOrder, &registry.bossesData}) {
        for (const CharacterData& d : *list) {
            SCOPED_TRACE(d.characterName);
            MainCharacter* unit = Spawn(d.id, CharacterSide::Enemy, glm::vec3(0.0f));
            CharacterUltimateSkill* task = UltimateOf(unit);
            // Fails both ways: for a task on a kind that names no shot, and for a named shot
            // without its task.
            EXPECT_EQ(task != nullptr, d.ultimateBullet != ItemID::None);
            if (!task) continue;
            ++withUltimate;
            EXPECT_TRUE(task->loop);
            EXPECT_GT(task->rate, 0.0f);
            EXPECT_LT(task->rate, 1.0f) << "it does not take every turn from the attack";
            const auto& queued = ControllerOf(unit)->taskList;
            EXPECT_NE(std::find(queued.begin(), queued.end(), task), queued.end());
            const AnimInfo* info = d.GetAnimInfo(AnimID::Ultimate);
            EXPECT_TRUE(HasEntryFacing(info, AnimDirection::Len));
            EXPECT_TRUE(HasEntryFacing(info, AnimDirection::Xuong));
            // The template is built directly, without firing, to read its settings. A failed
            // ASSERT leaves the whole test, so later kinds and the final count are then not
            // checked.
            engine::GameObject* shot = ProjectileTemplates::Create(d.ultimateBullet);
            ASSERT_NE(shot, nullptr);
            auto* fall = shot->GetComponent<SkillUltimateBullet>();
            ASSERT_NE(fall, nullptr) << "the ultimate's projectile falls";
            EXPECT_EQ(fall->id, d.ultimateBullet);
            EXPECT_GT(fall->velocity.Evaluate(0.0f), 0.0f);
        }
    }
    EXPECT_EQ(withUltimate, static_cast<int>(registry.bossesData.size())) << "every boss, no hero";
}

// The heroes' distances from the boss at height 6 decide the target: 6 for target, about 6.01 for
// beside and about 7.21 for far. Moving any of them can change whom the boss picks.
TEST_F(UltimateTaskTest, ABossCallsItsStrikeDownOnTheNearestHeroAndSparesItsOwnSide) {
    constexpr ItemID kBoss = ItemID::Boss_meo_1;
    MakeWorld({kBoss, ItemID::A, ItemID::B});
    MainCharacter* boss = Spawn(kBoss, CharacterSide::Enemy, {0.0f, 6.0f, 0.0f});
    // The strike comes down this column: through the minion and the boss, onto the target.
    MainCharacter* minion = Spawn(ItemID::B, CharacterSide::Enemy, {0.0f, 3.0f, 0.0f});
    MainCharacter* target = Spawn(ItemID::A, CharacterSide::Player, {0.0f, 0.0f, 0.0f});
    MainCharacter* beside = Spawn(ItemID::A, CharacterSide::Player, {0.4f, 0.0f, 0.0f});
    MainCharacter* far = Spawn(ItemID::A, CharacterSide::Player, {4.0f, 0.0f, 0.0f});
    CharacterUltimateSkill* ultimate = UltimateOf(boss);
    ASSERT_NE(ultimate, nullptr);
    // Set before the battle starts, so that the boss's first choice already sees it.
    ultimate->rate = 1.0f;  // on its first turn
    StartBattle();
    Frames(1, 0.02);
    // Only the boss acts: every other hurt below is the strike's.
    for (MainCharacter* u : {minion, target, beside, far}) ControllerOf(u)->StopAllCoroutines();
    // Read after the others are stopped, so whatever the opening frame did is already in the
    // baseline. One hero value serves target, beside and far because all three are set up as the
    // same kind.
    const int bossHp = boss->hp(), minionHp = minion->hp(), heroHp = target->hp();

    SkillUltimateBullet* strike = nullptr;
    // Waits at most 400 frames of 0.02 s, which is 8 s, and leaves on the first frame that shows
    // an active strike, so the checks below see it close to where it started.
    for (int f = 0; f < 400 && !strike; ++f) {
        Frames(1, 0.02);
        for (auto* b : Kestor::GameCore::ILiveContent::GetAll<SkillUltimateBullet>())
            if (b->gameObject()->activeSelf()) strike = b;
    }
    ASSERT_NE(strike, nullptr) << "the boss took its ultimate and fired it";
    EXPECT_EQ(ultimate->target.get(), target) << "the nearest hero, as the attack would choose";
    // The height gets half a unit of slack because the strike may already have fallen a little
    // when it is found. It falls straight down, so x has to match closely.
    EXPECT_NEAR(strike->transform()->position().y,
                target->transform()->position().y + CharacterUltimateSkill::kDropHeight, 0.5f);
    EXPECT_NEAR(strike->transform()->position().x, target->transform()->position().x, 1e-4f);
    // The fall gets at most 2 s.
    for (int f = 0; f < 100 && !strike->hit; ++f) Frames(1, 0.02);
    ASSERT_TRUE(strike->hit) << "it came down";
    // The hit flag marks the end of the fall, not the damage; another 0.2 s lets the strike reach
    // the units it overlaps.
    Frames(10, 0.02);
    EXPECT_LT(target->hp(), heroHp);
    EXPECT_LT(beside->hp(), heroHp) << "it strikes every hero it lands among";
    // Together with beside, this brackets the strike's reach: 0.4 to the side is hurt, 4 is not.
    EXPECT_EQ(far->hp(), heroHp);
    EXPECT_EQ(minion->hp(), minionHp) << "it fell through its own side";
    EXPECT_EQ(boss->hp(), bossHp);
}

}  // namespace
