/*
 * Holds the player's profile in memory and writes the whole record to disk as it changes. Writes
 * through the indexer end in Set, which reports gold, stores the count, saves and then announces.
 * While a SaveBatch lives, Save only notes that a write is wanted, and the end of the outermost
 * batch performs it. Instance creates the profile from its configuration, and Init must then bring
 * in the saved record.
 */
#include "data/User.h"

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "data/ProfileLevel.h"
#include "data/StatMath.h"
#include "engine/core/Resources.h"
#include "framework/AudioAssistant.h"
#include "framework/DataPersistent.h"
#include "framework/GameEvent.h"
#include "framework/VibrateManager.h"
#include "services/FirebaseManager.h"

namespace {

std::unique_ptr<User>& Shared() {
    static std::unique_ptr<User> user;
    return user;
}

}  // namespace

void from_json(const nlohmann::json& j, User& user) {
    engine::ReadField(j, "defaultItems", user.defaultItems);
}

User& User::Instance() {
    std::unique_ptr<User>& user = Shared();
    // The profile is a copy, so play never alters the loaded configuration object.
    if (!user) user = std::make_unique<User>(*engine::Resources::Load<User>(kConfigPath));
    return *user;
}

void User::ResetInstance() {
    // References obtained from Instance earlier dangle after this.
    Shared().reset();
}

void User::Init() {
    std::optional<UserData> read = DataPersistent::ReadDataExist<UserData>(UserDataPath, true);
    if (read) {
        userData = std::move(*read);
    } else {
        // A damaged or foreign file still holds the player's progress: keep it for a later repair.
        DataPersistent::SetAside(UserDataPath, true);
        userData = UserData();
        // This already saves, by way of the starting gold, so the old file has to be moved aside
        // before it.
        userData.Init();
        Save();
    }
    // Runs for old profiles too, so a default item added to the configuration later still reaches
    // them.
    CheckDefaultItem();
    // Both callbacks look the profile up on each call instead of capturing this, so they outlive
    // ResetInstance.
    ProfileLevel::SetSource([] { return Instance().Get(ItemID::PlayingLevel); });
    VibrateManager::vibrationSetting = [] { return Instance().Get(ItemID::Vibrate); };
}

// Every change saves at once; a failed write is logged and the game plays on, and the next save
// that works writes everything.
void User::Save() {
    if (batchDepth_ > 0) {
        savePending_ = true;
        return;
    }
    DataPersistent::SaveDataOrKeep(UserDataPath, userData, true);
}

User::SaveBatch::~SaveBatch() {
    // The depth drops before anything else: an inner batch goes from 2 to 1 and leaves the pending
    // flag to the outer one. At 0, Save writes instead of setting the flag again.
    if (--user_.batchDepth_ > 0 || !user_.savePending_) return;
    user_.savePending_ = false;
    user_.Save();
}

void User::CheckDefaultItem() {
    // An existing count stays even at 0, so music switched off is not turned back on by a default
    // of 1.
    for (const ItemValue& item : defaultItems) userData.items.try_emplace(item.item, item.value);
}

void User::Clear() {
    DataPersistent::ClearData(UserDataPath, true);
}

User::ItemRef& User::ItemRef::operator=(int value) {
    user_.Set(id_, value, location_);
    return *this;
}

User::ItemRef& User::ItemRef::operator+=(int delta) {
    user_.Set(id_, statmath::Add(user_.Get(id_), delta), location_);
    return *this;
}

User::ItemRef& User::ItemRef::operator-=(int delta) {
    // Subtracts in 64 bits, because -2 less 2147483647 does not fit in an int.
    user_.Set(id_, statmath::Clamp32(std::int64_t{user_.Get(id_)} - delta), location_);
    return *this;
}

int User::Get(ItemID id) const {
    auto it = userData.items.find(id);
    return it == userData.items.end() ? 0 : it->second;
}

void User::Set(ItemID id, int value, AdLocation location) {
    auto it = userData.items.find(id);
    if (it != userData.items.end()) {
        // The sign picks the report: 300 to 250 is a change of -50, passed to Spend as 50. The
        // 64-bit difference cannot overflow.
        const std::int64_t change = std::int64_t{value} - it->second;
        if (change > 0)
            Earn(id, change, location);
        else
            Spend(id, -change, location);
        it->second = value;
    } else {
        userData.items.emplace(id, value);
        // A first write counts as earned in full, as if from 0.
        Earn(id, value, location);
    }
    if (id == ItemID::days_playing)
        FirebaseManager::UserProperty("days_playing", std::to_string(value), AdLocationName(location));
    else if (id == ItemID::PlayingLevel)
        FirebaseManager::UserProperty("level_reach", std::to_string(value), AdLocationName(location));
    Save();
    // Listeners see the new count already stored. Inside a batch they are told at once, while the
    // disk write still waits.
    GameEvent::OnItemChanged.Invoke(id, value);
}

void User::Earn(ItemID id, std::int64_t value, AdLocation location) {
    if (id != ItemID::Gold || location == AdLocation::None) return;
    const std::string placement = AdLocationName(location);
    FirebaseManager::earn_virtual_currency(ItemIDName(id), value, placement);
    FirebaseManager::UserProperty("total_earn", std::to_string(value), placement);
}

void User::Spend(ItemID id, std::int64_t value, AdLocation location) {
    if (id != ItemID::Gold || location == AdLocation::None) return;
    const std::string placement = AdLocationName(location);
    FirebaseManager::spend_virtual_currency(ItemIDName(id), value, placement);
    FirebaseManager::UserProperty("total_spent", std::to_string(value), placement);
}

void User::SetEnableMusic(bool on) {
    // Announces the change at once, so OnItemChanged listeners run before the volume is altered.
    Set(ItemID::Music, on ? 1 : 0);
    // Stored even before the audio manager exists, which reads it when it starts.
    if (AudioAssistant* audio = AudioAssistant::main())
        audio->SetMusicVolume(on ? 1.0f : 0.0f);
    else
        AudioAssistant::StoreMusicVolume(on ? 1.0f : 0.0f);
    Save();
}

void User::SetEnableSound(bool on) {
    Set(ItemID::Sound, on ? 1 : 0);
    if (AudioAssistant* audio = AudioAssistant::main())
        audio->SetSoundVolume(on ? 1.0f : 0.0f);
    else
        AudioAssistant::StoreSoundVolume(on ? 1.0f : 0.0f);
    Save();
}

void User::SetEnableVibrate(bool on) {
    // Stored first, since the vibrationSetting callback from User::Init reads this count.
    Set(ItemID::Vibrate, on ? 1 : 0);
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->Init();
    Save();
}
