// The letter collection's save file: a first start, a file from a shorter table, a claim written at
// once, a damaged file that never pays an entry twice, and the completion test by letters.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/CollectionManager.h"
#include "data/CollectionTable.h"
#include "engine/core/GameObject.h"
#include "tests/data/ProfileFixture.h"

namespace {

class CollectionManagerTest : public fixtures::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Started();
        manager = engine::GameObject::Create("CollectionManager")->AddComponent<CollectionManager>();
    }
    static std::optional<CollectionData> Saved() {
        return DataPersistent::ReadDataExist<CollectionData>(CollectionManager::Path, true);
    }
    static std::vector<ItemID> Ids(const CollectionData& data) {
        std::vector<ItemID> ids;
        for (const UserCollection& c : data.userCollections) ids.push_back(c.id);
        return ids;
    }
    static std::vector<ItemID> TableIds() {
        std::vector<ItemID> ids;
        for (const auto& row : CollectionTable::Rows()) ids.push_back(row.first);
        return ids;
    }
    static int Claimed(const CollectionData& data) {
        int n = 0;
        for (const UserCollection& c : data.userCollections) n += c.IsClaimed() ? 1 : 0;
        return n;
    }

    CollectionManager* manager = nullptr;
};

TEST_F(CollectionManagerTest, AFirstStartWritesEveryEntryUnclaimedInTableOrder) {
    manager->Init();
    const std::optional<CollectionData> saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Ids(*saved), (std::vector<ItemID>{ItemID::C, ItemID::K, ItemID::L, ItemID::G, ItemID::M,
                                                ItemID::N, ItemID::O, ItemID::P}));
    EXPECT_EQ(Claimed(*saved), 0);
}

TEST_F(CollectionManagerTest, AFileFromAShorterTableGainsTheMissingEntriesUnclaimed) {
    CollectionData old;
    old.userCollections = {UserCollection(ItemID::K), UserCollection(ItemID::C)};
    old.userCollections[1].isClaimed = true;
    DataPersistent::SaveData(CollectionManager::Path, old, true);
    manager->Init();
    const std::vector<ItemID> table = TableIds();
    std::vector<ItemID> expected{ItemID::K, ItemID::C};
    for (ItemID id : table)
        if (id != ItemID::K && id != ItemID::C) expected.push_back(id);
    EXPECT_EQ(Ids(manager->collectionData), expected);
    EXPECT_TRUE(manager->GetUserCollection(ItemID::C)->IsClaimed());
    EXPECT_EQ(Claimed(manager->collectionData), 1);
    EXPECT_EQ(Ids(*Saved()), (std::vector<ItemID>{ItemID::K, ItemID::C})) << "written with the next save";
}

TEST_F(CollectionManagerTest, AClaimIsWrittenAtOnceAndReadBackAfterARestart) {
    manager->Init();
    manager->GetUserCollection(ItemID::L)->SetIsClaimed(true);
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(Saved()->GetCollection(ItemID::L)->IsClaimed());
    EXPECT_EQ(Claimed(*Saved()), 1);
    auto* restarted = engine::GameObject::Create("Restarted")->AddComponent<CollectionManager>();
    restarted->Init();
    EXPECT_TRUE(restarted->GetUserCollection(ItemID::L)->IsClaimed());
    EXPECT_FALSE(restarted->GetUserCollection(ItemID::C)->IsClaimed());
}

TEST_F(CollectionManagerTest, AnUnreadableFileIsKeptAsideAndReadAsEveryEntryClaimed) {
    const std::filesystem::path file = File(CollectionManager::Path);
    const std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'};
    WriteBytes(file, junk);
    manager->Init();
    EXPECT_EQ(Bytes(file.string() + ".corrupt"), junk) << "the damaged file is kept as it was";
    EXPECT_EQ(Ids(manager->collectionData), TableIds());
    EXPECT_EQ(Claimed(manager->collectionData), 8) << "it may have held claims: none pays again";
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Claimed(*Saved()), 8);
}

struct LetterCase {
    const char* name;
    ItemID entry;
    std::vector<ItemID> unlocked;
    bool complete;
};

class CollectionLetterTest : public CollectionManagerTest,
                             public ::testing::WithParamInterface<LetterCase> {};

TEST_P(CollectionLetterTest, AnEntryIsCompleteWhenEveryHeroItsLettersNameIsUnlocked) {
    const LetterCase& c = GetParam();
    for (ItemID hero : c.unlocked) User::Instance().UnlockHero(hero);
    EXPECT_EQ(UserCollection(c.entry).Unlocked(), c.complete);
}

// A and H are unlocked on a new profile; CAB names three heroes, as a skill does.
INSTANTIATE_TEST_SUITE_P(Letters, CollectionLetterTest,
                         ::testing::Values(LetterCase{"MeleeLocked", ItemID::C, {}, false},
                                           LetterCase{"MeleeUnlocked", ItemID::C, {ItemID::C}, true},
                                           LetterCase{"OtherHeroUnlocked", ItemID::C, {ItemID::K}, false},
                                           LetterCase{"RangedUnlocked", ItemID::K, {ItemID::K}, true},
                                           LetterCase{"OneOfThreeLetters", ItemID::CAB, {ItemID::C}, false},
                                           LetterCase{
                                               "AllThreeLetters", ItemID::CAB, {ItemID::C, ItemID::B}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
