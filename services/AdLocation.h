#pragma once
// Where a rewarded video plays, or where a change of an item count came from; sent by its name.
#include <cstdint>
#include <string>

enum class AdLocation : std::int32_t {
    None = 0,
    BuyHero = 1,
    BuyMeele = 2,
    Spin = 3,
    ConQua = 4,
    GoldUpLevelHero = 5,
    RemoveAds = 6,
    PopupNewCharacter = 7,
    UnlockSkill = 8,
    PackBuyUnit = 9,
    ShopGold = 10,
    AdsUpgradeSkill = 11,
    Speed_x2 = 12,
};

// The enumeration name; a value it does not name reads as its number.
std::string AdLocationName(AdLocation location);
