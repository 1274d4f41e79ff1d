#pragma once
// The shop's saved state: the class "UserShopData" with these members in this order; names, order
// and types are the file format. The items list belongs to shop cells that buy with gold; the video
// cell reads and writes it back untouched.
#include <cstdint>
#include <vector>

#include "engine/nrbf/Binding.h"

struct ShopItemData {
    std::int32_t id = 0;
    std::int32_t bought = 0;

    friend bool operator==(const ShopItemData&, const ShopItemData&) = default;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record("ShopItemData", Field("id", &ShopItemData::id),
                                    Field("bought", &ShopItemData::bought));
    }
};

struct UserShopData {
    std::int32_t adsWatchToday = 0;
    std::vector<ShopItemData> shopItemDatas;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record("UserShopData", Field("adsWatchToday", &UserShopData::adsWatchToday),
                                    Field("shopItemDatas", &UserShopData::shopItemDatas));
    }
};
