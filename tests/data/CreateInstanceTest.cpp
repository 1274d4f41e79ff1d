#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "UnitFixtures.h"
#include "engine/core/Log.h"

using namespace fixtures;

namespace {

// Melee A, B, C and ranged H, I, J, K in merge order; K has no melee kind at its place.
class CreateInstanceTest : public DataTest {
protected:
    void SetUp() override {
        CharacterDataManager registry;
        registry.meelesMergerOrder = {Unit(ItemID::A, 0, 100, 12), Unit(ItemID::B, 1, 200, 20),
                                      Unit(ItemID::C, 2, 101, 7)};
        registry.rangesMergerOrder = {Unit(ItemID::H, 0, 80, 9), Unit(ItemID::I, 1, 150, 15),
                                      Unit(ItemID::J, 2, 300, 30), Unit(ItemID::K, 3, 600, 60)};
        registry.bossesData = {Unit(ItemID::Boss_meo_1, 0, 5000, 500)};
        InstallRegistry(std::move(registry));
        InstallGrid({ItemID::A, ItemID::B, ItemID::C}, {ItemID::H, ItemID::I, ItemID::J, ItemID::K});
    }

    static const CharacterData& Template(ItemID id) { return *CharacterDataManager::Instance().Get(id); }

    static void ExpectStats(const CharacterData& copy, int hp, int dmg) {
        EXPECT_EQ(copy.hp.Value(), hp);
        for (const auto& info : copy.animInfos)
            for (const auto& d : info.animDatas) EXPECT_EQ(d.dmg, dmg) << d.name;
    }
};

struct SideCase {
    ItemID id;
    CharacterSide side;
    int hp;
    int dmg;
};

TEST_F(CreateInstanceTest, HitPointsAndDamageFollowTheSide) {
    const SideCase cases[] = {
        {ItemID::A, CharacterSide::Enemy, 150, 12},  // melee enemy: 1.5 times its hit points
        {ItemID::A, CharacterSide::Player, 100, 12},
        {ItemID::J, CharacterSide::Enemy, 151, 7},  // third ranged takes the third melee: 101 * 1.5
        {ItemID::H, CharacterSide::Enemy, 150, 12},
        {ItemID::J, CharacterSide::Player, 300, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        ExpectStats(*Template(c.id).CreateInstance(c.side, 0), c.hp, c.dmg);
    }
}

TEST_F(CreateInstanceTest, RangedEnemyWithoutMeleeCounterpartKeepsItsOwnStats) {
    engine::LogCapture log;
    ExpectStats(*Template(ItemID::K).CreateInstance(CharacterSide::Enemy, 0), 900, 60);
    EXPECT_TRUE(log.Contains("No melee counterpart for enemy K"));
}

struct BossCase {
    const char* what;
    std::vector<std::pair<int, std::vector<ItemID>>> lineUps;
    int hp;
    int dmg;
};

TEST_F(CreateInstanceTest, BossTakesTheRangedHeroMatchingTheLevelsLineUp) {
    using enum ItemID;
    const BossCase cases[] = {
        {"no line-up counts 4: merge order 2", {}, 300, 30},
        {"line-up of other levels", {{6, {A, B, H, I, J}}}, 300, 30},
        {"five heroes: merge order 3", {{7, {A, B, H, I, J}}}, 600, 60},
        {"first pair of the level wins", {{7, {A, H}}, {7, {A, B, H, I, J}}}, 80, 9},
        {"no ranged hero of that order", {{7, {A, B, C, H, I, J, K}}}, 1, 1},
    };
    ProfileLevel::SetSource([] { return 7; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallGrid({A, B, C}, {H, I, J, K}, c.lineUps);
        for (auto side : {CharacterSide::Enemy, CharacterSide::Player})
            ExpectStats(*Template(Boss_meo_1).CreateInstance(side, 0), c.hp, c.dmg);
    }
}

TEST_F(CreateInstanceTest, CopyKeepsTheRestOfTheRecord) {
    const CharacterData& a = Template(ItemID::A);
    auto copy = a.CreateInstance(CharacterSide::Player, 3);
    EXPECT_EQ(copy->star, 3);
    EXPECT_EQ(a.star, 0);
    EXPECT_EQ(copy->id, ItemID::A);
    EXPECT_EQ(copy->baseHP, 100);
    ASSERT_EQ(copy->animInfos.size(), a.animInfos.size());
    for (size_t i = 0; i < a.animInfos.size(); ++i) {
        EXPECT_EQ(copy->animInfos[i].id, a.animInfos[i].id);
        for (const auto& d : copy->animInfos[i].animDatas) EXPECT_EQ(d.id, a.animInfos[i].id);
    }
}

// Variants and effects flagged off for one star offset each.
CharacterData Flagged(int templateStar) {
    CharacterData d = Unit(ItemID::A, 0, 100, 10);
    d.star = templateStar;
    std::vector<AnimData> variants;
    for (const char* name : {"all", "no0", "no1", "no2"}) variants.push_back(Variant(name));
    variants[1].skin0 = false;
    variants[2].skin1 = false;
    variants[3].skin2 = false;
    for (int i = 0; i < 4; ++i) variants[0].effects.push_back(Effect(0.1f * i, variants[i].name));
    variants[0].effects[1].skin0 = false;
    variants[0].effects[2].skin1 = false;
    variants[0].effects[3].skin2 = false;
    d.animInfos.push_back(Group(AnimID::UI, variants));
    return d;
}

struct SkinCase {
    int templateStar;
    int star;
    std::vector<std::string> kept;
};

TEST_F(CreateInstanceTest, VariantsAndEffectsAreFilteredByStarOffset) {
    const SkinCase cases[] = {
        {0, 0, {"all", "no1", "no2"}},
        {0, 1, {"all", "no0", "no2"}},
        {0, 2, {"all", "no0", "no1"}},
        {0, 5, {"all", "no0", "no1"}},
        {1, 1, {"all", "no1", "no2"}},
        {2, 0, {"all", "no0", "no1", "no2"}},  // below the kind's own star: everything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.templateStar << " -> " << c.star);
        const CharacterData t = Flagged(c.templateStar);
        auto copy = t.CreateInstance(CharacterSide::Player, c.star);
        const AnimInfo* ui = copy->GetAnimInfo(AnimID::UI);
        ASSERT_NE(ui, nullptr);
        std::vector<std::string> variants, effects;
        for (const auto& d : ui->animDatas) variants.push_back(d.name);
        for (const auto& e : ui->animDatas.front().effects) effects.push_back(e.bone);
        EXPECT_EQ(variants, c.kept);
        EXPECT_EQ(effects, c.kept);
        EXPECT_EQ(t.animInfos.back().animDatas.size(), 4u);
        EXPECT_EQ(t.animInfos.back().animDatas.front().effects.size(), 4u);
    }
}

TEST_F(CreateInstanceTest, ChangesToACopyNeverReachTheTemplateOrOtherCopies) {
    const CharacterData& a = Template(ItemID::A);
    auto first = a.CreateInstance(CharacterSide::Player, 0);
    auto second = a.CreateInstance(CharacterSide::Player, 0);

    int heard = 0;
    auto sub = first->hp.AddListener([&](const int&) { ++heard; });
    first->hp.SetValue(first->hp.Value() - 40);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(a.hp.Value(), 100);
    EXPECT_EQ(second->hp.Value(), 100);
    EXPECT_EQ(a.hp.listenerCount(), 0u);

    // A unit slowed to half speed rescales its own effect delays only.
    first->GetAnimInfo(AnimID::Attack)->animDatas[0].SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(first->GetAnimInfo(AnimID::Attack)->animDatas[0].effects[0].delay, 0.8f);
    EXPECT_FLOAT_EQ(second->GetAnimInfo(AnimID::Attack)->animDatas[0].effects[0].delay, 0.4f);
    EXPECT_FLOAT_EQ(a.GetAnimInfo(AnimID::Attack)->animDatas[0].effects[0].delay, 0.4f);

    first->ApplyAttributeModify({ItemID::Damage, ModifyType::Add, 5.0f}, 1);
    first->ApplyAttributeModify({ItemID::HP, ModifyType::Add, 50.0f}, 1);
    EXPECT_EQ(first->GetAnimInfo(AnimID::Attack)->animDatas[0].dmg, 17);
    EXPECT_EQ(first->maxHp, 150);
    EXPECT_EQ(a.GetAnimInfo(AnimID::Attack)->animDatas[0].dmg, 0);
    EXPECT_EQ(a.maxHp, 100);
    EXPECT_EQ(second->GetAnimInfo(AnimID::Attack)->animDatas[0].dmg, 12);
    EXPECT_EQ(second->maxHp, 100);
}

TEST_F(CreateInstanceTest, HeroCloneIsAPlayerCopyOfAMeleeHero) {
    const auto& registry = CharacterDataManager::Instance();
    auto clone = registry.GetHeroClone(ItemID::C, 1, 4, 10);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->star, 1);
    ExpectStats(*clone, 101, 7);
    EXPECT_EQ(registry.GetHeroClone(ItemID::H, 0, 1, 5), nullptr);  // only the melee list is searched
}

TEST(AnimDataTest, TimeScaleRescalesDurationHitAndEffects) {
    AnimData d = Variant("attack", 1.2f, 0.4f);
    d.effects = {Effect(0.4f), Effect(0.0f)};
    d.SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(d.timeScale(), 2.0f);
    EXPECT_FLOAT_EQ(d.duration, 0.6f);
    EXPECT_FLOAT_EQ(d.animEvent, 0.2f);
    EXPECT_FLOAT_EQ(d.effects[0].delay, 0.2f);
    EXPECT_FLOAT_EQ(d.effects[1].delay, 0.0f);
    d.SetTimeScale(0.5f);  // from the normal values, not from the last scaled ones
    EXPECT_FLOAT_EQ(d.duration, 2.4f);
    EXPECT_FLOAT_EQ(d.animEvent, 0.8f);
}

TEST(AnimDataTest, TimeScaleThatIsNoPositiveNumberIsRefused) {
    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        engine::LogCapture log;
        AnimData d = Variant("hit", 1.2f, 0.4f);
        d.SetTimeScale(bad);
        EXPECT_FLOAT_EQ(d.timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(d.duration, 1.2f);
        EXPECT_FLOAT_EQ(d.animEvent, 0.4f);
        EXPECT_TRUE(log.Contains("ignored time scale"));
    }
}

TEST(AnimDataTest, CloneTakesTheCurrentHitTimeAsNormalAndStartsAtScaleOne) {
    AnimData d = Variant("attack", 1.0f);
    d.animEvent = 0.5f;
    d.animEventNormal = 0.0f;
    d.dmg = 9;
    d.skin1 = false;
    d.effects = {Effect(0.3f)};
    AnimData c = d.Clone();
    EXPECT_FLOAT_EQ(c.animEvent, 0.5f);
    EXPECT_FLOAT_EQ(c.animEventNormal, 0.5f);
    EXPECT_EQ(c.dmg, 9);
    EXPECT_FALSE(c.skin1);

    d.animEventNormal = 0.5f;
    d.SetTimeScale(2.0f);  // a clone taken while the source plays at double speed
    AnimData scaled = d.Clone();
    EXPECT_FLOAT_EQ(scaled.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(scaled.animEventNormal, 0.25f);
}

TEST(CharacterDataLookup, MissingAnimationKindLogsAndGivesNothing) {
    CharacterData d = Unit(ItemID::A, 0, 100, 10);
    engine::LogCapture log;
    EXPECT_EQ(d.GetAnimInfo(AnimID::Skill), nullptr);
    EXPECT_TRUE(log.Contains("Miss anim Skill in Skill"));
    EXPECT_NE(d.GetAnimInfo(AnimID::Victory), nullptr);
}

TEST(CharacterDataLookup, BoneDataByRole) {
    CharacterData d;
    d.spineData.boneDatas = {{BoneID::Bung, "body"}, {BoneID::TayPhai, "hand_r"}, {BoneID::Bung, "belly_2"}};
    ASSERT_NE(d.GetBoneData(BoneID::Bung), nullptr);
    EXPECT_EQ(d.GetBoneData(BoneID::Bung)->name, "body");
    EXPECT_EQ(d.GetBoneData(BoneID::ChanTrai), nullptr);
}

}  // namespace
