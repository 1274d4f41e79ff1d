/*
 * Changes one hero's saved progress and combines it with the hero's unit data to answer questions
 * about stars, skin and upgrades. A setter writes its field before it saves or announces, so
 * listeners and the saved profile see the new value. No range is enforced here: User::UpStarHero,
 * for one, caps the level limit before handing it over. The unit data is looked up by id on each
 * call, and a missing entry is handled where it is read.
 */
#include "data/UserHero.h"

#include <algorithm>

#include "data/CharacterDataManager.h"
#include "data/ItemType.h"
#include "data/StatMath.h"
#include "data/User.h"
#include "framework/GameEvent.h"

UserHero::UserHero(ItemID hero) : id(hero), unlocked(hero == ItemID::A || hero == ItemID::H) {}

void UserHero::SetUnlocked(bool value) {
    unlocked = value;
    // Locking a hero must not make it the one the player fights with.
    if (value) User::Instance().SetUsingHero(id);
    GameEvent::OnUnlockHero.Invoke(id);
}

void UserHero::SetLevel(int value) {
    level = value;
    User::Instance().Save();
    GameEvent::OnUpLevelHero.Invoke(id);
}

void UserHero::SetCurMaxLevel(int value) {
    curMaxLevel = value;
    User::Instance().Save();
}

void UserHero::SetUpStarCount(int value) {
    upStarCount = value;
    User::Instance().Save();
}

void UserHero::SetVideoUnlock(int value) {
    videoUnlock = value;
    User::Instance().Save();
}

void UserHero::SetEnemyLevelUpCount(int value) {
    enemyLevelUpCount = value;
    User::Instance().Save();
}

int UserHero::Star() const {
    const CharacterData* data = CharacterDataManager::Instance().Get(id);
    return data ? statmath::Add(data->star, upStarCount) : 0;
}

int UserHero::SkinIdx() const {
    const CharacterData* data = CharacterDataManager::Instance().Get(id);
    const int skins = data ? static_cast<int>(data->spineData.skins.size()) : 0;
    // The skin follows the star-ups until the last one: with 3 skins, 1 star-up gives index 1 and
    // 5 give index 2. Without unit data or skins the bound is -1, and a count of 0 or more then
    // returns -1.
    return std::min(upStarCount, skins - 1);
}

int UserHero::EnemyLevelUp() const {
    const CharacterData* data = CharacterDataManager::Instance().Get(id);
    // The product is formed in 64 bits, so it cannot overflow before the clamp brings it back to
    // 32.
    return data ? statmath::Clamp32(std::int64_t{data->enemyLvUpPerLevel} * enemyLevelUpCount) : 0;
}

UpgradeType UserHero::GetUpgradeType() const {
    if (!unlocked) return UpgradeType::Unlock;
    // With cap 5, level 4 gives next 5 and so Level, while level 5 gives next 6 and so Evolve. At
    // level 10 with cap 10, next is 11 and nothing is left.
    const std::int64_t next = std::int64_t{level} + 1;
    if (curMaxLevel >= next) return UpgradeType::Level;
    if (next < AllMaxLevel) return UpgradeType::Evolve;
    return UpgradeType::None;
}

bool UserHero::CanUpLevel() const {
    if (!unlocked) return false;
    const CharacterData* data = CharacterDataManager::Instance().Get(id);
    if (!data) return false;
    const UpgradeRequire require = data->GetUpgradeRequire(statmath::Add(level, 1), UpgradeType::Level);
    const User& user = User::Instance();
    // The lambda supplies the amount owned of each item asked for. The level cap plays no part
    // here; GetUpgradeType looks at that.
    return require.IsEnough([&user](ItemID item) { return user.Get(item); });
}

bool UserHero::CanEvolve() const {
    // Evolving is open only to the hero group, which holds no identifier.
    return ItemType::IsHero(id);
}
