#pragma once
// The player profile: one shared instance holding the saved record, written whole to "UserDataPath"
// after every change. Its configuration ("Managers/User") is the list of items every profile holds.
//
// Item counts go through the indexer, which saves, reports gold changes from a rewarded placement to
// analytics and announces OnItemChanged:
//   User::Instance()(ItemID::Gold, AdLocation::Spin) += 50;
//   int gold = User::Instance()[ItemID::Gold];
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/ItemValue.h"
#include "data/TutID.h"
#include "data/UserData.h"
#include "framework/Int2.h"
#include "framework/ItemID.h"
#include "services/AdLocation.h"

class User {
public:
    static constexpr const char* UserDataPath = "UserDataPath";
    static constexpr const char* kConfigPath = "Managers/User";

    std::vector<ItemValue> defaultItems;
    UserData userData;

    // Loads the configuration on first use.
    static User& Instance();
    // Forgets the shared profile (tests); the next Instance loads the configuration again.
    static void ResetInstance();

    // Reads the profile, or makes and writes a new one; then adds the missing default items. A file
    // that exists but cannot be read is first moved aside, so the new profile never overwrites it.
    void Init();
    void Save();
    // Holds the profile's saves back while it lives and saves once at its end when anything asked
    // to: a change of several steps, such as a purchase (the gold, the next price, the hero), reaches
    // the disk whole or not at all. Batches nest; the outermost one saves.
    class SaveBatch {
    public:
        explicit SaveBatch(User& user) : user_(user) { ++user_.batchDepth_; }
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        User& user_;
    };
    // Adds each default item the profile lacks; does not save.
    void CheckDefaultItem();
    // Deletes the save file; the profile in memory stays.
    void Clear();

    // The indexer. A write saves, then announces; the location names where the change came from.
    class ItemRef {
    public:
        operator int() const { return user_.Get(id_); }
        ItemRef& operator=(int value);
        ItemRef& operator+=(int delta);
        ItemRef& operator-=(int delta);

    private:
        friend class User;
        ItemRef(User& user, ItemID id, AdLocation location) : user_(user), id_(id), location_(location) {}
        User& user_;
        ItemID id_;
        AdLocation location_;
    };
    ItemRef operator()(ItemID id, AdLocation location = AdLocation::None) {
        return ItemRef(*this, id, location);
    }
    int operator[](ItemID id) const { return Get(id); }
    // 0 for an item never written; adds no entry.
    int Get(ItemID id) const;
    void Set(ItemID id, int value, AdLocation location = AdLocation::None);

    // Gold changes made at a rewarded placement go to analytics; nothing else does.
    void Earn(ItemID id, std::int64_t value, AdLocation location);
    void Spend(ItemID id, std::int64_t value, AdLocation location);

    // On exactly when the count is 1.
    bool EnableMusic() const { return Get(ItemID::Music) == 1; }
    void SetEnableMusic(bool on);
    bool EnableSound() const { return Get(ItemID::Sound) == 1; }
    void SetEnableSound(bool on);
    bool EnableVibrate() const { return Get(ItemID::Vibrate) == 1; }
    void SetEnableVibrate(bool on);

    // Heroes.
    UserHero* GetHero(ItemID id) { return userData.GetHero(id); }
    ItemID UsingHero() const { return userData.usingHero; }
    // A change saves and announces OnChangeUsingHero; the same value does nothing.
    void SetUsingHero(ItemID value);
    void UnlockHero(ItemID id);
    void UpLevelHero(ItemID id);
    void UpStarHero(ItemID id);

    // Skills.
    UserSkill* GetSkill(ItemID id) { return userData.GetSkill(id); }
    ItemID UsingSkill() const { return userData._usingSkill; }
    void SetUsingSkill(ItemID value);
    void UnlockSkill(ItemID id);
    void OneTimeUnlockSkill(ItemID id);
    void UpgradeSkill(ItemID id);
    int NextSkill() const { return userData.nextSkill; }
    // Keeps values of 1 or more; does not save.
    void SetNextSkill(int value);
    // Over the heroes whose letters spell the skill's name.
    bool IsSkillUnlock(ItemID id) const;
    // The share of them unlocked; 0 when no hero spells it.
    float SkillUnlockPercentage(ItemID id) const;

    // The saved formation (callers change it in place and save).
    DoiHinh& doiHinh() { return userData.doiHinh; }
    void AddContentDoiHinh(ItemID content, int2 pos);
    // Removes the entry on that cell, whatever unit it holds; no announcement.
    void RemoveContentDoiHinh(ItemID id, int2 pos);

    // Heroes to revive.
    void AddHeroDead(ItemID id, int2 pos);
    std::vector<std::pair<ItemID, int2>>& GetListDeadHeroID() { return userData.deadHeroID; }
    void RemoveHeroDead(ItemID id, int2 pos);

    // Tutorials.
    bool IsCompletedTutID(TutID tutID) const;
    void SetCompletedTutID(TutID tutID);

    // Counters and flags: each setter stores and saves.
    bool TutCompleted() const { return userData.tutCompleted; }
    void SetTutCompleted(bool v);
    int Map() const { return userData.map; }
    void SetMap(int v);
    int MapIndex() const { return userData._mapIndex; }
    void SetMapIndex(int v);
    int SpriteBossIndex() const { return userData._spriteBossIndex; }
    void SetSpriteBossIndex(int v);
    int GoldBuyMeele() const { return userData._goldBuyMeele; }
    void SetGoldBuyMeele(int v);
    int GoldBuyRange() const { return userData._goldBuyRange; }
    void SetGoldBuyRange(int v);
    int SessionCount() const { return userData.sessionCount; }
    void SetSessionCount(int v);
    int ThuaSlotRangeAds() const { return userData.thuaSlotRangeAds; }
    void SetThuaSlotRangeAds(int v);
    int ThuaSlotMeeleAds() const { return userData.thuaSlotMeeleAds; }
    void SetThuaSlotMeeleAds(int v);
    bool IsWatchAdsBuyUnit() const { return userData.isWatchAdsBuyUnit; }
    void SetIsWatchAdsBuyUnit(bool v);
    bool IsOpenPopupCard() const { return userData.isOpenPopupCard; }
    void SetIsOpenPopupCard(bool v);
    bool UnlockX2Speed() const { return userData.isUnlockX2Speed; }
    void SetUnlockX2Speed(bool v);

    int GetWinMap(int map) const;
    void SetWinMap(int map, int winCount);
    void WinRate(bool iswin);

private:
    int batchDepth_ = 0;
    bool savePending_ = false;

    template <class T>
    void Store(T& member, T value) {
        member = value;
        Save();
    }
};

// { "defaultItems": [ { "item": "Music", "value": 1 }, ... ] }
void from_json(const nlohmann::json& j, User& user);
