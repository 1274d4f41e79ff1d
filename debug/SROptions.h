#pragma once
// The debug options: cheats on the running level and the saved profile, listed by the debug panel
// (F1 in the window) and set from the command line (--debug). Nothing else in the game calls them.
#include "debug/OptionRegistry.h"
#include "framework/ItemID.h"

class SROptions {
public:
    static constexpr int kGoldCheat = 999999999;

    // The shared instance, made on first use.
    static SROptions& Current();

    const debugtools::OptionRegistry& registry() const { return registry_; }

    ItemID orthaneID = ItemID::A;
    int level = 0;
    int levelBonus = 0;

    // Gold rises by kGoldCheat, stopping at the largest count.
    void Gold();
    // The level's end as won or lost, at once; its state stays, so no win or loss is reported.
    void WinGame();
    void LoseGame();
    // OrthaneID onto a random free cell, into the saved formation.
    void SpawnOrthane();
    // One more ad removal: banners, interstitials and app-open ads stay off.
    void SkipAdsReward();
    // Every hero of the ranged line, then of the melee line.
    void UnlockFull();

    ItemID OrthaneID() const { return orthaneID; }
    // Heroes of either merge line only.
    static bool IsOrthane(ItemID id);
    void SetOrthaneID(ItemID id);
    static bool HideUI();
    static void SetHideUI(bool on);
    int Level() const { return level; }
    // A level index (0 or more): the level to play, then the game scene loads again.
    void SetLevel(int value);
    int LevelBonus() const { return levelBonus; }
    // Every bonus level of the run plays this one, and the bonus-level offer opens.
    void SetLevelBonus(int value);

private:
    SROptions();
    debugtools::OptionRegistry registry_;
};
