/*
 * Keeps the count of watched shop videos in memory and mirrors it to a file. Init must run before
 * the count is used, as it either adopts the stored state or replaces it with a new one.
 */
#include "data/ShopManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "framework/DataPersistent.h"

void ShopManager::Init() {
    std::optional<UserShopData> read = DataPersistent::ReadDataExist<UserShopData>(Path, true);
    if (read) {
        userShopData = std::move(*read);
        // A hand-edited count cannot open more than a day's videos, nor fewer than none.
        userShopData.adsWatchToday = std::clamp(userShopData.adsWatchToday, 0, MaxAdsPerDay);
        return;
    }
    // Noted before SetAside moves the file, because the answer is needed again below to tell a
    // damaged file from a first start.
    const bool existed = std::filesystem::exists(DataPersistent::ResolvePath(Path, true));
    if (existed) DataPersistent::SetAside(Path, true);
    userShopData = UserShopData();
    if (existed) userShopData.adsWatchToday = MaxAdsPerDay;
    Save();
}

void ShopManager::SetAdsWatchToday(int value) {
    // Stored as given; the range 0 to 5 is applied when Init reads the file.
    userShopData.adsWatchToday = value;
    Save();
}

void ShopManager::Save() {
    DataPersistent::SaveDataOrKeep(Path, userShopData, true);
}

void ShopManager::Clear() {
    // The state in memory stays, so a later Save writes it out again.
    DataPersistent::ClearData(Path, true);
}
