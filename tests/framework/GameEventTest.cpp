/*
 * Checks the static event hub GameEvent: the events it declares, what clearing it removes, and how
 * often and in what order listeners run. ForEachEvent hands over each event with its name, and
 * because the events differ in argument types the visitors are generic lambdas. Run-time and
 * persistent listeners are counted apart, since ClearDelegates drops the first kind and keeps the
 * second.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/GameEvent.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

// Raises an event with default arguments (null units and cells, zero ids).
template <class... Args>
void RaiseWithDefaults(engine::Event<Args...>& event) {
    // Args is deduced from the event's own type, so one helper fits every signature in the hub, as
    // long as each argument type can be built as Args{}.
    event.Invoke(Args{}...);
}

// Counts calls besides keeping the last arguments, so a handler attached twice shows up as a step
// of 2 instead of 1.
struct Listener : engine::Component {
    int itemChanges = 0;
    ItemID lastItem = ItemID::None;
    int lastCount = 0;
    void OnItemChanged(ItemID id, int count) {
        ++itemChanges;
        lastItem = id;
        lastCount = count;
    }
    // Initialising twice must not listen twice.
    void Init() { Listen(GameEvent::OnItemChanged, &Listener::OnItemChanged); }
};

}  // namespace

class GameEventTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears before the test as well, in case code run earlier in the process left listeners
        // on the shared events.
        ClearEverything();
    }
    void TearDown() override {
        ClearEverything();
        EngineTest::TearDown();
    }
    // The hub lives for the whole run: leave no listener, configured ones included, behind.
    static void ClearEverything() {
        // ClearDelegates would not be enough here, because it leaves persistent listeners
        // attached.
        GameEvent::ForEachEvent([](std::string_view, auto& event) { event.RemoveAllIncludingPersistent(); });
    }
};

TEST_F(GameEventTest, HubDeclaresItsEventsInOrder) {
    std::vector<std::string> names;
    GameEvent::ForEachEvent([&](std::string_view name, auto&) { names.emplace_back(name); });
    // Vector equality checks length, spelling and position, so adding, renaming or moving an event
    // in the hub means changing this list too. Names such as OnchangeUsingSkill have to match
    // letter for letter.
    const std::vector<std::string> expected{
        "OnMouseDown",
        "OnMouseMove",
        "OnMouseUp",
        "OnGameStateChanged",
        "OnItemChanged",
        "OnCharacterDie",
        "OnDoiHinhChanged",
        "OnStartGame",
        "OnEndGame",
        "OnCharacterPlayerDie",
        "OnCharacterEnemyDie",
        "OnMerge",
        "OnGameSpriteChanged",
        "OnPopupChanged",
        "OnSoloWin",
        "OnUpLevelHero",
        "OnUnlockHero",
        "OnChangeUsingHero",
        "OnUpStarHero",
        "OnChangeShowingHero",
        "OnEvolveChanged",
        "OnInitController",
        "OnShowTutUI",
        "OnClickTutUI",
        "OnMoveUnitTut",
        "OnchangeUsingSkill",
        "OnUnlockSkillByAds",
        "OnKillICE",
        "OnUserBonusLevelChangedDoiHinh",
        "OnClickMergeline",
        "OnCardNotice",
        "OnCollectionNotice",
        "OnShopNotice",
    };
    EXPECT_EQ(names, expected);
}

TEST_F(GameEventTest, ClearDelegatesSilencesRunTimeListenersOfEveryEvent) {
    std::map<std::string, int> runTime;
    std::map<std::string, int> configured;
    // Holds the subscriptions through the clear, so that a silent listener is the work of
    // ClearDelegates and not of a subscription that ended early.
    std::vector<engine::Subscription> subs;
    GameEvent::ForEachEvent([&](std::string_view name, auto& event) {
        const std::string key(name);
        // key is copied because it is gone when this visit returns, while the maps outlive the
        // calls and are captured by reference. The auto... parameters accept whatever arguments
        // the event carries.
        subs.push_back(event.AddListener([&runTime, key](auto...) { ++runTime[key]; }));
        event.AddPersistentListener([&configured, key](auto...) { ++configured[key]; });
    });
    // Outside the hub: the application's focus listeners and any other event stay attached.
    int focusCalls = 0;
    engine::Subscription focusToken = engine::Application::AddFocusListener([&](bool) { ++focusCalls; });
    engine::Event<bool> outside;
    int outsideCalls = 0;
    auto outsideSub = outside.AddListener([&](bool) { ++outsideCalls; });

    GameEvent::ClearDelegates();
    // Their holds are left empty: ending them later touches nothing.
    for (const auto& s : subs) EXPECT_FALSE(s.active());
    EXPECT_TRUE(focusToken.active());
    EXPECT_TRUE(outsideSub.active());
    // One raise per event, so each surviving listener must count exactly 1 below.
    GameEvent::ForEachEvent([](std::string_view, auto& event) { RaiseWithDefaults(event); });
    engine::Application::RaiseFocus(false);
    outside.Invoke(true);
    focusToken.Reset();

    GameEvent::ForEachEvent([&](std::string_view name, auto&) {
        const std::string key(name);
        // operator[] inserts 0 for a name that was never counted, so a silent configured listener
        // fails as 0 against 1 rather than being passed over.
        EXPECT_EQ(runTime[key], 0) << key;
        EXPECT_EQ(configured[key], 1) << key;
    });
    EXPECT_EQ(focusCalls, 1);
    EXPECT_EQ(outsideCalls, 1);

    // The events keep working for handlers attached afterwards.
    int again = 0;
    auto sub = GameEvent::OnCharacterDie.AddListener([&](CharacterSide side, ItemID, Slot* slot) {
        EXPECT_EQ(side, CharacterSide::Player);
        EXPECT_EQ(slot, nullptr);
        ++again;
    });
    GameEvent::OnCharacterDie.Invoke(CharacterSide::Player, ItemID::Gold, nullptr);
    EXPECT_EQ(again, 1);
}

TEST_F(GameEventTest, DetachThenAttachListensOnce) {
    auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
    listener->Init();
    listener->Init();
    listener->Init();
    GameEvent::OnItemChanged.Invoke(ItemID::Gold, 120);
    // Three Init calls followed by one raise: a count of 3 would mean that attaching does not
    // replace the earlier attachment.
    EXPECT_EQ(listener->itemChanges, 1);
    EXPECT_EQ(listener->lastItem, ItemID::Gold);
    EXPECT_EQ(listener->lastCount, 120);

    // Attached again from outside, the handler replaces the component's own and still listens once.
    auto again = GameEvent::OnItemChanged.AddListener(listener, &Listener::OnItemChanged);
    GameEvent::OnItemChanged.Invoke(ItemID::Gold, 130);
    EXPECT_EQ(listener->itemChanges, 2);

    GameEvent::ClearDelegates();
    listener->Init();
    // The count goes from 2 to 3: staying at 2 would mean Init cannot attach again after a clear,
    // and 4 would mean a doubled handler.
    GameEvent::OnItemChanged.Invoke(ItemID::Gold, 140);
    EXPECT_EQ(listener->itemChanges, 3);
}

TEST_F(GameEventTest, ListenersRunInTheOrderTheyWereAdded) {
    std::vector<int> order;
    // Each entry packs the argument and the listener's number: raising 3 gives 3 * 10 + 1 = 31
    // from the first and 32 from the second.
    auto first = GameEvent::OnPopupChanged.AddListener([&](int n) { order.push_back(n * 10 + 1); });
    auto second = GameEvent::OnPopupChanged.AddListener([&](int n) { order.push_back(n * 10 + 2); });
    GameEvent::OnPopupChanged.Invoke(3);
    EXPECT_EQ(order, (std::vector<int>{31, 32}));
}
