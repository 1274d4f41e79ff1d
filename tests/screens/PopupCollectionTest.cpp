// The letter collection popup: a locked entry refuses with a notice, a complete one pays its gold
// in five parts that reach the profile (with the claim) before the first coin lands, a claimed one
// stays claimed after a reshow and a restart, and a damaged collection file never pays again.
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "data/CollectionManager.h"
#include "data/SpriteManager.h"
#include "data/UserData.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DataPersistent.h"
#include "framework/NumberUtils.h"
#include "screens/CollectionCellView.h"
#include "screens/GoldPayout.h"
#include "screens/PopupCollection.h"
#include "screens/PopupNotice.h"
#include "screens/PopupTemplates.h"
#include "screens/WordImageCell.h"
#include "tests/screens/WheelFixture.h"

namespace {

// Shared by the fixture and the art test at the end, so the sprites checked there come from the
// same templates that the other tests open.
std::vector<engine::GameObject*> CollectionTemplates() {
    return {PopupCollection::CreateTemplate(), CollectionCellView::CreateTemplate(),
            WordImageCell::CreateTemplate()};
}

// Each test gets a fresh world holding the collection popup, its two cell kinds and the notice,
// plus a manager whose change notices are counted.
class PopupCollectionTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        std::vector<engine::GameObject*> templates = CollectionTemplates();
        templates.push_back(PopupNotice::CreateTemplate());
        MakeWorld(templates);
        // Init is left to each test, because the manager reads its file there: the damaged-file
        // test has to write that file first.
        collection = engine::GameObject::Create("CollectionManager")->AddComponent<CollectionManager>();
        noticeSub = GameEvent::OnCollectionNotice.AddListener([this] { ++notices; });
    }
    void TearDown() override {
        // The listener captures this, so it is dropped before the base takes the world down.
        noticeSub = {};
        WheelTest::TearDown();
    }
    // Opens the popup and checks that it built one cell per row of listWordsCollections. A null
    // result has already been reported as a failure, and callers still have to test for it.
    PopupCollection* Open() {
        popups->Open(PopupID::PopupCollection, {});
        auto* popup = popups->GetPopup<PopupCollection>(PopupID::PopupCollection);
        EXPECT_NE(popup, nullptr);
        if (popup) {
            EXPECT_EQ(popup->collections.size(), PopupCollection::listWordsCollections.size());
        }
        return popup;
    }
    // The cell of entry C, the first row.
    CollectionCellView* CellC() {
        PopupCollection* popup = Open();
        if (!popup || popup->collections.empty()) return nullptr;
        CollectionCellView* cell = popup->collections[0].get();
        EXPECT_EQ(cell->collectionID, ItemID::C);
        return cell;
    }
    // Closes the popup and gives the close a second to finish. The opening itself comes with the
    // next CellC() call. The popup must have been opened before, since the pointer is used
    // unchecked.
    void Reopen() {
        popups->GetPopup<PopupCollection>(PopupID::PopupCollection)->Close();
        Seconds(1.0);
    }
    static int Gold() { return User::Instance()[ItemID::Gold]; }
    // What the files hold, as a restart would read them.
    static int SavedGold() {
        // Goes to the file and not to the User in memory. The -1 for a missing record or a missing
        // gold entry keeps those cases apart from a saved amount of 0.
        auto read = DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true);
        return read && read->items.count(ItemID::Gold) ? read->items.at(ItemID::Gold) : -1;
    }
    // Has three answers: no value when the file or the entry is missing, otherwise the stored
    // flag. Comparing with false therefore fails on a missing entry too.
    static std::optional<bool> SavedClaim(ItemID id) {
        auto read = DataPersistent::ReadDataExist<CollectionData>(CollectionManager::Path, true);
        const UserCollection* entry = read ? read->GetCollection(id) : nullptr;
        return entry ? std::optional<bool>(entry->IsClaimed()) : std::nullopt;
    }
    // All three signs must agree: the unlocked mark is on, and both the claim button and the
    // reward area are off.
    static bool Claimed(const CollectionCellView* cell) {
        return cell->unlockObject->activeSelf() && !cell->btnClaim->gameObject()->activeSelf() &&
               !cell->rewardArea->activeSelf();
    }

    // A plain pointer to a component of the world. It must not be used once its object is
    // destroyed, as the test without a manager does.
    CollectionManager* collection = nullptr;
    int notices = 0;
    engine::Subscription noticeSub;
};

TEST_F(PopupCollectionTest, ALockedEntryShowsTheNoticeAndChangesNothing) {
    collection->Init();
    CollectionCellView* cell = CellC();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->txtReward->text(), NumberUtils::ToKMB(1000));
    EXPECT_EQ(cell->txtTitle->text(), "Unlock " + cell->txtName->text());
    // Entry C asks for a single hero, so it has one picture, tinted black while that hero is
    // locked.
    ASSERT_EQ(cell->wordImageCells.size(), 1u);
    EXPECT_EQ(cell->wordImageCells[0]->icon->color(), cell->wordImageCells[0]->black);
    const int before = Gold();
    cell->btnClaim->onClick.Invoke();
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupNotice));
    auto* notice = popups->GetPopup<PopupNotice>(PopupID::PopupNotice);
    EXPECT_EQ(notice->txtTitle->text(), "Notice");
    EXPECT_EQ(notice->txtContent->text(), "You have to unlock require monster to claim reward");
    // Long enough for a payout to land, so gold paid late by mistake would show in the next check.
    Seconds(3.0);
    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(SavedClaim(ItemID::C), false);
    EXPECT_FALSE(Claimed(cell));
    EXPECT_EQ(notices, 0);
}

TEST_F(PopupCollectionTest, ACompleteEntryPaysFiveLandedPartsAndStaysClaimed) {
    collection->Init();
    // The hero is unlocked before the popup opens, so the cell is complete from its first drawing.
    User::Instance().UnlockHero(ItemID::C);
    CollectionCellView* cell = CellC();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->wordImageCells[0]->icon->color(), cell->wordImageCells[0]->white);
    const int before = Gold();
    // Counting restarts here so that the 1 expected below belongs to the claim alone.
    notices = 0;
    cell->btnClaim->onClick.Invoke();
    // A game killed now, with the coins on their way, has both the claim and the gold.
    EXPECT_EQ(SavedClaim(ItemID::C), true);
    EXPECT_EQ(SavedGold(), before + 1000);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(Claimed(cell));
    // The counter rises by 200 as each of four coins lands and once more at the end.
    std::vector<int> shown{GoldPayout::Shown(Gold())};
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        // Only changes are recorded, so a merged, missing or extra step would alter the list.
        // Gold() already includes the full 1000 here, while Shown gives the amount the counter
        // displays: it starts at before and climbs by 1000 / 5 = 200.
        if (GoldPayout::Shown(Gold()) != shown.back()) shown.push_back(GoldPayout::Shown(Gold()));
    }
    EXPECT_EQ(shown, (std::vector<int>{before, before + 200, before + 400, before + 600, before + 800,
                                       before + 1000}));
    // A coin sound within 0.1 s of the last one is not played again.
    EXPECT_GE(Plays("coin"), 4);
    // Called directly because the claim button is hidden by now. The handler itself has to refuse
    // a second payment.
    cell->OnUnlock();
    EXPECT_EQ(Gold(), before + 1000) << "paid once";

    Reopen();
    cell = CellC();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isClaimed);
    EXPECT_TRUE(Claimed(cell));
    // A restart reads the claim back.
    auto* restarted = engine::GameObject::Create("Restarted")->AddComponent<CollectionManager>();
    // A second manager loads the same file, so the claim seen below comes from disk and not from
    // the first manager's memory.
    restarted->Init();
    EXPECT_TRUE(restarted->GetUserCollection(ItemID::C)->IsClaimed());
}

TEST_F(PopupCollectionTest, ADamagedCollectionFileNeverPaysAnEntryAgain) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before Init reads them.
    std::ofstream(DataPersistent::ResolvePath(CollectionManager::Path, true), std::ios::binary)
        << "not a collection record";
    collection->Init();
    User::Instance().UnlockHero(ItemID::C);
    EXPECT_FALSE(PopupCollection::AnyClaimable());
    CollectionCellView* cell = CellC();
    ASSERT_NE(cell, nullptr);
    // With the record unreadable nobody can tell whether C was paid, so it counts as claimed even
    // though its hero is unlocked.
    EXPECT_TRUE(Claimed(cell));
    const int before = Gold();
    cell->OnUnlock();
    Seconds(3.0);
    EXPECT_EQ(Gold(), before);
}

TEST_F(PopupCollectionTest, WithoutTheManagerNothingIsClaimableOrPaid) {
    engine::GameObject::Destroy(collection->gameObject());
    Frames(1);
    User::Instance().UnlockHero(ItemID::C);
    EXPECT_FALSE(PopupCollection::AnyClaimable());
    CollectionCellView* cell = CellC();
    ASSERT_NE(cell, nullptr);
    const int before = Gold();
    // The entry is complete, so the missing manager is the only thing that holds back the gold.
    cell->OnUnlock();
    Seconds(3.0);
    EXPECT_EQ(Gold(), before) << "a claim that cannot be kept would pay again";
}

// Runs without the fixture, so it registers the art itself and empties the sprite library at the
// end.
TEST(PopupCollectionArt, EverySpriteTheCollectionNamesExists) {
    ASSERT_GT(art::RegisterGameArt(), 0);
    std::set<std::string> sprites = PopupTemplates::SpritesNamed(CollectionTemplates());
    // The pictures the cells show by code.
    for (const auto& row : PopupCollection::listWordsCollections) {
        const std::string* hero = SpriteManager::Instance().GetSprite(row.first, 0);
        ASSERT_NE(hero, nullptr) << "no picture for an entry";
        sprites.insert(*hero);
    }
    // A name known to be in the templates proves that SpritesNamed found something. Otherwise the
    // loop below could pass on the hero pictures alone.
    EXPECT_TRUE(sprites.count("icon_gold"));
    for (const std::string& s : sprites) EXPECT_TRUE(engine::SpriteLibrary::Contains(s)) << "no image " << s;
    engine::SpriteLibrary::Clear();
}

}  // namespace
