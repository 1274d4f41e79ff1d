#pragma once
// The hub of named broadcasts between subsystems. Raisers call an event; listeners hold the
// subscription they got (components through Listen), and a member handler added again replaces the
// earlier one, so a component that initialises twice listens once. Requests go by direct calls to
// the managers, never through here.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "framework/CharacterSide.h"
#include "framework/Fwd.h"
#include "framework/GameState.h"
#include "framework/ItemID.h"
#include "framework/Singleton.h"
#include "framework/TutUI.h"

// Every hub event, in declaration order: name, then argument types. Adding an event here is all it
// takes: ClearDelegates and ForEachEvent walk this list.
#define ROWFALL_GAME_EVENTS(X)                      \
    X(OnMouseDown)                                  \
    X(OnMouseMove, glm::vec3)                       \
    X(OnMouseUp)                                    \
    X(OnGameStateChanged, GameState)                \
    X(OnItemChanged, ItemID, int)                   \
    X(OnCharacterDie, CharacterSide, ItemID, Slot*) \
    X(OnDoiHinhChanged)                             \
    X(OnStartGame)                                  \
    X(OnEndGame, bool)                              \
    X(OnCharacterPlayerDie)                         \
    X(OnCharacterEnemyDie)                          \
    X(OnMerge, MainCharacter*)                      \
    X(OnGameSpriteChanged)                          \
    X(OnPopupChanged, int)                          \
    X(OnSoloWin)                                    \
    X(OnUpLevelHero, ItemID)                        \
    X(OnUnlockHero, ItemID)                         \
    X(OnChangeUsingHero, ItemID)                    \
    X(OnUpStarHero, ItemID)                         \
    X(OnChangeShowingHero, ItemID)                  \
    X(OnEvolveChanged, int, int)                    \
    X(OnInitController, ItemID)                     \
    X(OnShowTutUI, TutUI, bool)                     \
    X(OnClickTutUI, TutUI)                          \
    X(OnMoveUnitTut)                                \
    X(OnchangeUsingSkill, ItemID)                   \
    X(OnUnlockSkillByAds)                           \
    X(OnKillICE, MainCharacter*)                    \
    X(OnUserBonusLevelChangedDoiHinh)               \
    X(OnClickMergeline)                             \
    X(OnCardNotice)                                 \
    X(OnCollectionNotice)                           \
    X(OnShopNotice)

class GameEvent : public Singleton<GameEvent> {
public:
#define ROWFALL_DECLARE_GAME_EVENT(name, ...) static inline engine::Event<__VA_ARGS__> name;
    ROWFALL_GAME_EVENTS(ROWFALL_DECLARE_GAME_EVENT)
#undef ROWFALL_DECLARE_GAME_EVENT

    // Removes the run-time listeners of every hub event; configured listeners stay, and events
    // outside the hub (focus, animation, spawn and despawn) are not touched. Subscriptions of the
    // removed listeners are left empty. Called when the game scene is torn down.
    static void ClearDelegates();

    // Calls visit(name, event) for every hub event in declaration order.
    template <class Visitor>
    static void ForEachEvent(Visitor&& visit) {
#define ROWFALL_VISIT_GAME_EVENT(name, ...) visit(std::string_view(#name), name);
        ROWFALL_GAME_EVENTS(ROWFALL_VISIT_GAME_EVENT)
#undef ROWFALL_VISIT_GAME_EVENT
    }

    bool WantsUpdates() const override {
        return false;
    }
};
