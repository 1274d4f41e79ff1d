// Checks of the configuration assets as they ship in assets/Managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/ItemIDNames.h"
#include "data/ItemType.h"
#include "data/ItemValue.h"
#include "data/ProfileLevel.h"
#include "data/SkillTable.h"
#include "data/SpriteManager.h"
#include "engine/core/Resources.h"

namespace {

using enum ItemID;

// Reads the real assets through the same singletons the game uses, so a failure here usually means
// that an asset and the code disagree, not that a function broke.
class ShippedAssets : public ::testing::Test {
protected:
    // Other tests in the same program may have installed their own root, registry, grid or
    // sprites. These resets keep such leftovers from being checked in place of the shipped data.
    void SetUp() override {
        engine::Resources::SetRoot({});
        CharacterDataManager::SetInstance(nullptr);
        GridCreator::SetInstance(nullptr);
        SpriteManager::SetInstance(nullptr);
        ProfileLevel::SetSource({});
    }
    static const CharacterDataManager& Units() { return CharacterDataManager::Instance(); }

    static std::vector<ItemID> Ids(const std::vector<CharacterData>& list) {
        std::vector<ItemID> ids;
        for (const auto& d : list) ids.push_back(d.id);
        return ids;
    }

    // Gathers melee, ranged and boss units as pointers into the shared registry. They stay valid
    // only while that instance is neither replaced nor changed.
    static std::vector<const CharacterData*> All() {
        std::vector<const CharacterData*> all;
        for (const auto* list : {&Units().meelesMergerOrder, &Units().rangesMergerOrder, &Units().bossesData})
            for (const auto& d : *list) all.push_back(&d);
        return all;
    }

    // The second member of what insert returns is false when the value was already there, so each
    // repeat is reported by name while the loop goes on.
    template <class T>
    static void ExpectUnique(const std::vector<T>& values, const char* what) {
        std::set<T> seen;
        for (const T& v : values)
            EXPECT_TRUE(seen.insert(v).second) << what << ": duplicate " << ItemIDName(v);
    }
};

TEST_F(ShippedAssets, EveryAssetLoads) {
    EXPECT_NO_THROW(Units());
    EXPECT_NO_THROW(GridCreator::Instance());
    EXPECT_NO_THROW(SpriteManager::Instance());
    EXPECT_NO_THROW(engine::Resources::LoadJson("Managers/User"));
}

// The merge order is held twice, in the grid asset and in the order of the unit lists. Both are
// compared with the same literal list, so adding a hero means changing both assets, the ItemType
// group and this test.
TEST_F(ShippedAssets, MergeOrdersAreCompleteSortedAndAgree) {
    const std::vector<ItemID> melee = {A, B, C, D, E, F, G, M, N, O, P};
    const std::vector<ItemID> ranged = {H, I, J, K, L, S, T, U, V, W};
    EXPECT_EQ(GridCreator::Instance().meelesMergeOrder, melee);
    EXPECT_EQ(GridCreator::Instance().rangesMergeOrder, ranged);
    EXPECT_EQ(Ids(Units().meelesMergerOrder), melee);
    EXPECT_EQ(Ids(Units().rangesMergerOrder), ranged);

    // Every hero of a line is listed exactly once.
    auto sorted = [](std::vector<ItemID> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(melee), ItemType::meeles());
    EXPECT_EQ(sorted(ranged), ItemType::ranges());
    EXPECT_EQ(sorted(Ids(Units().bossesData)), ItemType::listBosses());

    // The stored mergeOrder must equal the position in the list, counted from 0 and separately for
    // each list.
    for (const auto* list : {&Units().meelesMergerOrder, &Units().rangesMergerOrder, &Units().bossesData})
        for (size_t i = 0; i < list->size(); ++i) EXPECT_EQ((*list)[i].mergeOrder, static_cast<int>(i));
}

TEST_F(ShippedAssets, NoDuplicateIds) {
    std::vector<ItemID> units;
    for (const auto* d : All()) units.push_back(d->id);
    ExpectUnique(units, "units");

    std::vector<ItemID> sprites;
    for (const auto& s : SpriteManager::Instance().itemSprites) sprites.push_back(s.ID);
    ExpectUnique(sprites, "sprites");

    std::vector<ItemID> skills;
    for (const auto& row : SkillTable::dictSkillsInfo) skills.push_back(row.skill);
    ExpectUnique(skills, "skill table");
}

// Merging uses up two units, so the result needs at least twice the base health and attack of the
// one before it: after a hero with 100 base health the next needs 200 or more. The computed values
// need only be strictly greater. The loop starts at 1 because the weakest hero has no predecessor.
TEST_F(ShippedAssets, AMergedHeroOutweighsTheTwoItWasMergedFrom) {
    for (const auto* list : {&Units().meelesMergerOrder, &Units().rangesMergerOrder}) {
        for (size_t i = 1; i < list->size(); ++i) {
            const CharacterData& weak = (*list)[i - 1];
            const CharacterData& strong = (*list)[i];
            SCOPED_TRACE(strong.characterName);
            EXPECT_GE(strong.baseHP, 2 * weak.baseHP);
            EXPECT_GE(strong.baseAtk, 2 * weak.baseAtk);
            EXPECT_GT(strong.GetBaseHeroHP(0, 10), weak.GetBaseHeroHP(0, 10));
            EXPECT_GT(strong.GetBaseHeroDamage(0, 10), weak.GetBaseHeroDamage(0, 10));
        }
    }
    for (const auto* d : All()) {
        EXPECT_GT(d->baseHP, 0) << d->characterName;
        EXPECT_GT(d->baseAtk, 0) << d->characterName;
        EXPECT_GT(d->moveSpeed.Value(), 0.0f) << d->characterName;
        EXPECT_FALSE(d->characterName.empty());
    }
}

bool HasBone(const CharacterData& d, const std::string& bone) {
    const auto& bones = d.spineData.AllBones;
    return std::find(bones.begin(), bones.end(), bone) != bones.end();
}

// What units read of their copy, for both sides and every star a hero reaches.
void ExpectPlayableCopy(const CharacterData& t, CharacterSide side, int star) {
    SCOPED_TRACE(testing::Message() << t.characterName << " side " << static_cast<int>(side) << " star "
                                    << star);
    const auto copy = t.CreateInstance(side, star);
    EXPECT_GT(copy->hp.Value(), 0);
    struct Need {
        AnimID id;
        size_t count;
    };
    const size_t attacks = ItemType::IsRange(t.id) ? 3 : 1;  // a ranged enemy swings its third entry
    // The counts are minimums, so extra entries are allowed. The ASSERT guards the dereference
    // below it, and on failure it leaves only this helper: the caller carries on with the next
    // copy.
    for (const Need need : {Need{AnimID::Idle, 2}, Need{AnimID::Attack, attacks}, Need{AnimID::Run, 1},
                            Need{AnimID::Hit, 1}, Need{AnimID::Die, 1}, Need{AnimID::Victory, 1}}) {
        const AnimInfo* info = copy->GetAnimInfo(need.id);
        ASSERT_NE(info, nullptr) << AnimIDName(need.id);
        EXPECT_GE(info->animDatas.size(), need.count) << AnimIDName(need.id);
    }
    // These lookups go without a null check because Idle, Run and Die were all asserted to exist
    // in the loop above.
    for (AnimID id : {AnimID::Idle, AnimID::Run, AnimID::Die}) {
        const auto& v = copy->GetAnimInfo(id)->animDatas;
        EXPECT_TRUE(std::any_of(v.begin(), v.end(),
                                [](const AnimData& d) { return d.direction == AnimDirection::Len; }))
            << AnimIDName(id) << " needs an upward entry";
    }
    for (const auto& info : copy->animInfos) {
        for (const auto& d : info.animDatas) {
            SCOPED_TRACE(d.name);
            EXPECT_EQ(d.id, info.id);
            EXPECT_GT(d.dmg, 0);
            EXPECT_GT(d.anim.length, 0.0f);
            EXPECT_FALSE(d.anim.name.empty());
            // The event time is bounded by the clip's length, not by 1, so it shares the unit of
            // that length. An event past the end would lie outside the clip. The effect delays
            // below follow the same rule.
            EXPECT_GE(d.animEventNormal, 0.0f);
            EXPECT_LE(d.animEventNormal, d.anim.length);
            EXPECT_GT(d.attackRange, 0.0f);
            for (const auto& e : d.effects) {
                // Bones are looked up in the source unit's skeleton, though the effects come from
                // the copy.
                EXPECT_TRUE(HasBone(t, e.bone)) << e.bone;
                EXPECT_FALSE(e.fxItems.empty());
                EXPECT_GE(e.delayNormal, 0.0f);
                EXPECT_LE(e.delayNormal, d.anim.length);
            }
        }
    }
}

// With 11 melee heroes, 10 ranged ones and 3 bosses, two sides and stars 0 to 2, this checks 24 *
// 2 * 3 = 144 copies.
TEST_F(ShippedAssets, EveryUnitHasTheAnimationsUnitsPlay) {
    for (const auto* d : All()) {
        for (auto side : {CharacterSide::Player, CharacterSide::Enemy})
            for (int star = 0; star <= 2; ++star) ExpectPlayableCopy(*d, side, star);
    }
}

TEST_F(ShippedAssets, SkeletonsNameTheirBonesAndSkins) {
    for (const auto* d : All()) {
        SCOPED_TRACE(d->characterName);
        // A unit has two skeletons, one of them for the UI. Each must list every bone that its own
        // boneDatas name.
        for (const SpineData* s : {&d->spineData, &d->uiSpineData}) {
            EXPECT_FALSE(s->dataAsset.empty());
            EXPECT_FALSE(s->skins.empty());
            for (const auto& b : s->boneDatas)
                EXPECT_NE(std::find(s->AllBones.begin(), s->AllBones.end(), b.name), s->AllBones.end())
                    << b.name;
        }
        EXPECT_NE(d->GetBoneData(BoneID::Bung), nullptr);
    }
}

// The upgrade table is stored in the asset although it can be computed from soLanEvovle. Changing
// that count or BuildUpgradeTable without renewing the stored tables fails here.
TEST_F(ShippedAssets, UpgradeTablesAreTheOnesTheirEvolutionCountGives) {
    for (const auto* d : All())
        EXPECT_EQ(d->upgradeDatas, BuildUpgradeTable(d->soLanEvovle)) << d->characterName;
}

TEST_F(ShippedAssets, SpritesCoverHeroesSkillsAndPrices) {
    const SpriteManager& sprites = SpriteManager::Instance();
    // Index 0 is the main image. The null check comes first because the next line dereferences the
    // pointer.
    auto expectSprite = [&](ItemID id) {
        const std::string* s = sprites.GetSprite(id, 0);
        ASSERT_NE(s, nullptr) << ItemIDName(id);
        EXPECT_FALSE(s->empty()) << ItemIDName(id);
    };
    for (const auto* list : {&Units().meelesMergerOrder, &Units().rangesMergerOrder}) {
        for (const auto& d : *list) {
            expectSprite(d.id);
            const std::string* noel = sprites.GetSpriteTheme(d.id, Theme::Noel);  // the catalogue's cards
            ASSERT_NE(noel, nullptr) << ItemIDName(d.id);
            // A Noel image that merely repeats the main one would pass the null check, so the two
            // names must also differ.
            EXPECT_NE(*noel, *sprites.GetSprite(d.id, 0));
        }
    }
    for (ItemID skill : ItemType::collectionSkills()) expectSprite(skill);
    for (const auto& row : SkillTable::dictSkillsInfo)
        if (row.heroIcon != None) expectSprite(row.heroIcon);
    expectSprite(Gold);
    expectSprite(Ads);
}

TEST_F(ShippedAssets, DefaultItemsTurnEverySettingOn) {
    std::vector<ItemValue> defaults;
    engine::ReadField(engine::Resources::LoadJson("Managers/User"), "defaultItems", defaults);
    std::vector<ItemID> ids;
    for (const auto& v : defaults) ids.push_back(v.item);
    ExpectUnique(ids, "defaultItems");
    for (ItemID setting : {Music, Sound, Vibrate}) {
        // Looks each setting up by id, since its place in the list does not matter. The ASSERT
        // that follows keeps the end iterator from being dereferenced.
        auto it = std::find_if(defaults.begin(), defaults.end(),
                               [&](const ItemValue& v) { return v.item == setting; });
        ASSERT_NE(it, defaults.end()) << ItemIDName(setting);
        EXPECT_EQ(it->value, 1) << ItemIDName(setting);  // a setting is on only at exactly 1
    }
}

TEST(SkillTableTest, RowsAreFoundByTheirSkillAndHoldWholeNumberPowers) {
    for (const auto& row : SkillTable::dictSkillsInfo) {
        // Find must return this very row, so a second row for the same skill would fail. That is
        // why the loop binds rows by reference and not by copy.
        EXPECT_EQ(SkillTable::Find(row.skill), &row);
        int power = -1;
        const auto end = row.basePower.data() + row.basePower.size();
        // Success alone is not enough, because from_chars stops at the first character it cannot
        // use: "12a" parses as 12 but leaves ptr before the end. An empty text gives an error code
        // instead.
        const auto [ptr, ec] = std::from_chars(row.basePower.data(), end, power);
        EXPECT_TRUE(ec == std::errc() && ptr == end) << row.basePower;
        EXPECT_TRUE(row.heroIcon == None || ItemType::IsMeele(row.heroIcon) ||
                    ItemType::IsRange(row.heroIcon));
    }
    EXPECT_EQ(SkillTable::dictSkillsInfo.front().skill, Skill_None);
    EXPECT_EQ(SkillTable::Find(CAB_Skill), nullptr);
}

}  // namespace
