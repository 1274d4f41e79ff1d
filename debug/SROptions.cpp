/*
 * Registers the debug actions and properties by name and carries them out. The constructor binds
 * each entry to the one shared instance, so a call through the registry ends in the same methods
 * as a direct call. The chosen hero, level and bonus level are kept in fields for the properties
 * to read back, while the hide flag lives in GameManager. From there the methods act on the
 * profile, the board, the scene or the popups.
 */
#include "debug/SROptions.h"

#include "board/GameManager.h"
#include "data/CharacterDataManager.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "debug/CheatBoard.h"
#include "engine/core/Scene.h"
#include "screens/PopupManager.h"
#include "screens/PopupSpin.h"

using debugtools::OptionKind;
using debugtools::OptionMember;
using debugtools::OptionNeeds;

// A local static is built once, on the first call, and stays at one address. The callbacks stored
// in the registry capture this, so they rely on that.
SROptions& SROptions::Current() {
    static SROptions current;
    return current;
}

SROptions::SROptions() {
    // Wraps a member function pointer in a callable without arguments, the form the registry
    // stores.
    auto action = [this](const char* name, const char* category, OptionNeeds needs, void (SROptions::*fn)()) {
        registry_.AddAction(name, category, needs, [this, fn] { (this->*fn)(); });
    };
    action("Gold", "Cheat", OptionNeeds::Profile, &SROptions::Gold);
    action("WinGame", "Cheat", OptionNeeds::GameScene, &SROptions::WinGame);
    action("LoseGame", "Cheat", OptionNeeds::GameScene, &SROptions::LoseGame);
    action("SpawnOrthane", "Spawn Orthane", OptionNeeds::GameScene, &SROptions::SpawnOrthane);
    action("SkipAdsReward", "Cheat Ads", OptionNeeds::Profile, &SROptions::SkipAdsReward);
    action("UnlockFull", "Unlock Full", OptionNeeds::Profile, &SROptions::UnlockFull);

    OptionMember orthane;
    orthane.name = "OrthaneID";
    orthane.category = "Spawn Orthane";
    orthane.kind = OptionKind::Item;
    orthane.needs = OptionNeeds::Profile;
    orthane.get = [this] { return static_cast<int>(orthaneID); };
    orthane.set = [this](int v) { SetOrthaneID(static_cast<ItemID>(v)); };
    orthane.accepts = [](int v) { return IsOrthane(static_cast<ItemID>(v)); };
    orthane.expects = "a hero of either merge line";
    registry_.AddProperty(std::move(orthane));

    OptionMember hide;
    hide.name = "HideUI";
    hide.category = "Hide UI";
    hide.kind = OptionKind::Bool;
    hide.needs = OptionNeeds::Profile;
    hide.get = [] { return HideUI() ? 1 : 0; };
    // No accepts is set, so every number passes: 0 turns it off, and any other, such as 2, turns
    // it on.
    hide.set = [](int v) { SetHideUI(v != 0); };
    hide.expects = "true or false";
    registry_.AddProperty(std::move(hide));

    // needs stays at its default, GameScene, for this property and the next one.
    OptionMember lvl;
    lvl.name = "Level";
    lvl.category = "Cheat Level";
    lvl.kind = OptionKind::Int;
    lvl.loadsScene = true;
    lvl.get = [this] { return level; };
    lvl.set = [this](int v) { SetLevel(v); };
    lvl.accepts = [](int v) { return v >= 0; };
    lvl.expects = "a level index (0 or more)";
    registry_.AddProperty(std::move(lvl));

    OptionMember bonus;
    bonus.name = "LevelBonus";
    bonus.category = "Cheat Level Bonus";
    bonus.kind = OptionKind::Int;
    bonus.get = [this] { return levelBonus; };
    bonus.set = [this](int v) { SetLevelBonus(v); };
    bonus.expects = "a bonus level number";
    registry_.AddProperty(std::move(bonus));
}

void SROptions::Gold() {
    // The profile's counts saturate: repeated use stops at the largest count.
    User::Instance()(ItemID::Gold, AdLocation::None) += kGoldCheat;
}

// Without a GameManager there is no level to end, and the call does nothing.
void SROptions::WinGame() {
    if (GameManager* manager = GameManager::Instance()) manager->OnEndGame(true);
}

void SROptions::LoseGame() {
    if (GameManager* manager = GameManager::Instance()) manager->OnEndGame(false);
}

void SROptions::SpawnOrthane() {
    CheatBoard::SpawnHero(orthaneID);
}

void SROptions::SkipAdsReward() {
    User::Instance()(ItemID::RemoveAds, AdLocation::None) += 1;
}

// Saves once after both loops instead of after each hero.
void SROptions::UnlockFull() {
    User& user = User::Instance();
    const CharacterDataManager& units = CharacterDataManager::Instance();
    for (const CharacterData& d : units.rangesMergerOrder) user.UnlockHero(d.id);
    for (const CharacterData& d : units.meelesMergerOrder) user.UnlockHero(d.id);
    // Unlocking marks the heroes only; keep them past this run.
    user.Save();
}

bool SROptions::IsOrthane(ItemID id) {
    return ItemType::IsMeele(id) || ItemType::IsRange(id);
}

// The registry's accepts makes the same test, but direct callers skip it; an id that is no hero
// leaves the earlier choice in place.
void SROptions::SetOrthaneID(ItemID id) {
    if (IsOrthane(id)) orthaneID = id;
}

bool SROptions::HideUI() {
    return GameManager::hideUI;
}

void SROptions::SetHideUI(bool on) {
    GameManager::hideUI = on;
}

// A negative value returns before anything changes, so it causes no reload. The level goes into
// the profile before the load is requested, so the scene comes up with it already set.
void SROptions::SetLevel(int value) {
    if (value < 0) return;
    level = value;
    User::Instance().Set(ItemID::PlayingLevel, value, AdLocation::None);
    engine::SceneManager::LoadScene("GameScene");
}

// Unlike SetLevel it takes any number. The override is set before the popup opens, and it stays
// set even when there is no PopupManager to open one.
void SROptions::SetLevelBonus(int value) {
    levelBonus = value;
    PopupSpin::cheatLevelBonus = value;
    if (PopupManager* popups = PopupManager::Instance()) popups->Open(PopupID::PopupBonusLevel, {});
}
