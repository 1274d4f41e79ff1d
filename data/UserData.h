#pragma once
// The player profile record: everything User writes to the save file "UserDataPath". Saved as the
// class "UserData" with these members in this order; names, order and types are the file format.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "data/DoiHinh.h"
#include "data/UserHero.h"
#include "data/UserSkill.h"
#include "engine/nrbf/Binding.h"
#include "framework/Int2.h"
#include "framework/ItemID.h"

class UserData {
public:
    static constexpr int BaseGold = 288;  // first price of a bought hero
    static constexpr int GoldInc = 128;   // rise of a hero kind's price with each purchase

    std::map<ItemID, std::int32_t> items;
    std::vector<UserHero> heroes;
    std::vector<ItemID> heroIDs;
    std::vector<std::pair<ItemID, int2>> deadHeroID;
    std::vector<int2> deadHeroPos;
    std::vector<std::pair<ItemID, int2>> listDeadHero;
    bool tutCompleted = false;
    ItemID usingHero = ItemID::None;
    std::int32_t map = 0;
    std::map<std::int32_t, std::int32_t> winCountMap;
    DoiHinh doiHinh;
    std::int32_t sessionCount = -1;
    std::vector<std::int32_t> completedTutID;
    std::int32_t _goldBuyMeele = BaseGold;
    std::int32_t _goldBuyRange = BaseGold;
    std::int32_t _mapIndex = 0;
    std::int32_t _spriteBossIndex = 0;
    std::int32_t thuaSlotRangeAds = 0;
    std::int32_t thuaSlotMeeleAds = 0;
    bool isWatchAdsBuyUnit = false;
    ItemID _usingSkill = ItemID::None;
    std::vector<UserSkill> skills;
    std::int32_t nextSkill = 1;
    bool isOpenPopupCard = false;
    bool isUnlockX2Speed = false;

    // Fills a new profile: every hero and skill, the starting formation, and 512 gold through the
    // shared profile (which saves and announces it), so this record must already be User's.
    void Init();
    // After reading: heroes and skills added since the file was written are appended.
    void OnDeserialized();

    // The first record of the id, or null.
    UserHero* GetHero(ItemID id);
    const UserHero* GetHero(ItemID id) const;
    UserSkill* GetSkill(ItemID id);
    const UserSkill* GetSkill(ItemID id) const;

    // The registry's melee merge order followed by its ranged one.
    static std::vector<ItemID> MergeOrderHeroIDs();

    friend bool operator==(const UserData&, const UserData&) = default;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        using U = UserData;
        return engine::nrbf::Record(
            "UserData", Field("items", &U::items), Field("heroes", &U::heroes), Field("heroIDs", &U::heroIDs),
            Field("deadHeroID", &U::deadHeroID), Field("deadHeroPos", &U::deadHeroPos),
            Field("listDeadHero", &U::listDeadHero), Field("tutCompleted", &U::tutCompleted),
            Field("usingHero", &U::usingHero), Field("map", &U::map), Field("winCountMap", &U::winCountMap),
            Field("doiHinh", &U::doiHinh), Field("sessionCount", &U::sessionCount),
            Field("completedTutID", &U::completedTutID), Field("_goldBuyMeele", &U::_goldBuyMeele),
            Field("_goldBuyRange", &U::_goldBuyRange), Field("_mapIndex", &U::_mapIndex),
            Field("_spriteBossIndex", &U::_spriteBossIndex), Field("thuaSlotRangeAds", &U::thuaSlotRangeAds),
            Field("thuaSlotMeeleAds", &U::thuaSlotMeeleAds),
            Field("isWatchAdsBuyUnit", &U::isWatchAdsBuyUnit), Field("_usingSkill", &U::_usingSkill),
            Field("skills", &U::skills), Field("nextSkill", &U::nextSkill),
            Field("isOpenPopupCard", &U::isOpenPopupCard), Field("isUnlockX2Speed", &U::isUnlockX2Speed));
    }
};
