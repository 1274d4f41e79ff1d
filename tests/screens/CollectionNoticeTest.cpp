// The game screen's collection dot: shown while some entry is complete and not claimed, refreshed
// when a hero is unlocked or an entry claimed under the open screen.
#include <string>
#include <vector>

#include "data/CollectionManager.h"
#include "tests/screens/GameSceneFixture.h"

namespace screens_test {
namespace {

// One profile state and whether the dot shows for it. The two lists are independent: an entry may
// be claimed without its hero being unlocked, and such a claim must not light the dot.
struct DotCase {
    const char* name;
    std::vector<ItemID> unlocked;
    std::vector<ItemID> claimed;
    bool dot;
};

class CollectionDotTest : public GameSceneTest, public ::testing::WithParamInterface<DotCase> {};

// Unlocks and claims are made before the scene exists, so this covers the state the screen opens
// with. Refreshing an open screen is the next test's part.
TEST_P(CollectionDotTest, TheDotShowsWhileACompleteEntryWaits) {
    const DotCase& c = GetParam();
    auto* collection = engine::GameObject::Create("CollectionManager")->AddComponent<CollectionManager>();
    collection->Init();
    for (ItemID hero : c.unlocked) User::Instance().UnlockHero(hero);
    for (ItemID entry : c.claimed) collection->SetClaimedCollection(entry);
    MakeScene();
    EXPECT_EQ(Shown(screen->noticeCollection->transform()), c.dot);
}

// The dot needs at least one complete entry without a claim. In AnotherWaits C and P are complete
// and only C is claimed, so P keeps it lit; in AllCompleteClaimed nothing is left over.
INSTANTIATE_TEST_SUITE_P(
    Entries, CollectionDotTest,
    ::testing::Values(DotCase{"NewProfile", {}, {}, false}, DotCase{"OneComplete", {ItemID::C}, {}, true},
                      DotCase{"CompleteAndClaimed", {ItemID::C}, {ItemID::C}, false},
                      DotCase{"AnotherWaits", {ItemID::C, ItemID::P}, {ItemID::C}, true},
                      DotCase{"AllCompleteClaimed", {ItemID::C, ItemID::K}, {ItemID::C, ItemID::K}, false},
                      DotCase{"ClaimedButNotComplete", {}, {ItemID::L}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, TheCollectionDotFollowsUnlocksAndTheLastClaim) {
    auto* collection = engine::GameObject::Create("CollectionManager")->AddComponent<CollectionManager>();
    collection->Init();
    MakeScene();
    EXPECT_FALSE(Shown(screen->noticeCollection->transform()));
    // No event is raised by hand here: the unlock alone has to reach the open screen.
    User::Instance().UnlockHero(ItemID::K);
    EXPECT_TRUE(Shown(screen->noticeCollection->transform())) << "an unlock announces itself";
    collection->SetClaimedCollection(ItemID::K);
    // The claim is followed by the notice event, raised by the test itself, and the dot is checked
    // after both. K was the only complete entry, so nothing is left to show.
    GameEvent::OnCollectionNotice.Invoke();
    EXPECT_FALSE(Shown(screen->noticeCollection->transform())) << "the last complete entry was claimed";
}

}  // namespace
}  // namespace screens_test
