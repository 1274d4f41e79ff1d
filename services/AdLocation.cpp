/*
 * Looks the location up by position, so the table's order must match the enumeration's values: 3
 * gives "Spin", while 13 or -1 lies outside and comes back as its digits.
 */
#include "services/AdLocation.h"

#include <array>
#include <string_view>

std::string AdLocationName(AdLocation location) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "None",      "BuyHero",           "BuyMeele",    "Spin",        "ConQua",   "GoldUpLevelHero",
        "RemoveAds", "PopupNewCharacter", "UnlockSkill", "PackBuyUnit", "ShopGold", "AdsUpgradeSkill",
        "Speed_x2"};
    const auto i = static_cast<std::int32_t>(location);
    if (i >= 0 && i < static_cast<std::int32_t>(kNames.size()))
        return std::string(kNames[static_cast<size_t>(i)]);
    return std::to_string(i);
}
