// The rules the random player checks after every frame, in the loaded game scene: they hold in a
// level being prepared, and each one speaks up when its rule is broken.
#include <functional>
#include <string>

#include "app/GameInvariants.h"
#include "board/LevelPrefab.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/app/GameSceneAppFixture.h"
#include "tests/support/ParamName.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace app_test {
namespace {

// A popup whose close never ends: the manager's own closes finish one before starting another.
class StuckClosing : public Tovane::Core::Popup {
public:
    void MarkClosing() { isClosing_ = true; }
};

struct Breakage {
    const char* name;
    std::function<void(GameManager&, PopupManager&)> apply;
    const char* says;
};

void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.name;
}

class GameInvariantsTest : public GameSceneAppTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(GameInvariantsTest, TheBrokenRuleIsNamed) {
    LoadGameScene();
    ASSERT_EQ(manager->state(), GameState::Prepare);
    EXPECT_EQ(app::BrokenInvariant(), "") << "a level being prepared keeps every rule";
    GetParam().apply(*manager, *popups);
    EXPECT_NE(app::BrokenInvariant().find(GetParam().says), std::string::npos) << app::BrokenInvariant();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GameInvariantsTest,
    ::testing::Values(
        Breakage{"TwoUnitsOnACell",
                 [](GameManager& m, PopupManager&) {
                     // The hero of the first cell put under the second as well, behind the cells' backs.
                     m.map->SlotAt(int2(0, 0))
                         ->content()
                         ->transform()
                         ->SetParent(m.map->SlotAt(int2(2, 2))->transform(), false);
                 },
                 "cell (2, 2) holds 2 units"},
        Breakage{"AUnitMovedWithoutASave",
                 [](GameManager& m, PopupManager&) {
                     m.map->SlotAt(int2(4, 2))->SetContent(m.map->SlotAt(int2(4, 0))->content());
                 },
                 "the saved formation is not the board"},
        Breakage{"ASavedUnitNotOnTheBoard",
                 [](GameManager&, PopupManager&) {
                     User::Instance().doiHinh().quanIDs.push_back(ItemID::A);
                     User::Instance().doiHinh().quanSlots.push_back(int2(3, 1));
                 },
                 "the saved formation is not the board"},
        Breakage{"NegativeGold", [](GameManager&, PopupManager&) { User::Instance().Set(ItemID::Gold, -5); },
                 "gold is -5"},
        Breakage{"TwoPopupsClosing",
                 [](GameManager&, PopupManager& p) {
                     for (int i = 0; i < 2; ++i) {
                         auto* go = engine::GameObject::Create("Stuck", p.transform());
                         auto* popup = go->AddComponent<StuckClosing>();
                         popup->popupID = i == 0 ? PopupID::PopupCard : PopupID::PopupConQua;
                         popup->MarkClosing();
                         p.popups.emplace_back(popup);
                     }
                 },
                 "2 popups are closing at once"},
        Breakage{"OddSpeed", [](GameManager&, PopupManager&) { engine::Time::SetTimeScale(1.5f); },
                 "the time scale is 1.5"}),
    rowfall::test::ParamName());

}  // namespace
}  // namespace app_test
