#pragma once
// How many shop videos were watched today, kept in "ShopManagerPath" and written after every
// change. An unreadable file is moved aside and read as the day's limit reached: it may have held
// a full day, and a second payout is worse than a missed one.
#include "data/UserShopData.h"
#include "framework/Singleton.h"

class ShopManager : public Singleton<ShopManager> {
public:
    static constexpr const char* Path = "ShopManagerPath";
    static constexpr int MaxAdsPerDay = 5;

    UserShopData userShopData;

    // Loads the state, or writes a new one (start-up calls this once).
    void Init();
    int AdsWatchToday() const { return userShopData.adsWatchToday; }
    // Stores and writes.
    void SetAdsWatchToday(int value);
    void Save();
    void Clear();

    bool WantsUpdates() const override { return false; }
};
