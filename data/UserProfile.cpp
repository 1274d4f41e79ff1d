// The profile's hero, skill, formation, revival, tutorial and counter operations.
#include <algorithm>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "data/SkillTable.h"
#include "data/StatMath.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "framework/GameEvent.h"

namespace {

// The heroes whose names are letters of the skill's name, in letter order, each once.
std::vector<ItemID> SkillLetters(ItemID skill) {
    const std::string name = ItemIDName(skill);
    const std::vector<ItemID> heroes = UserData::MergeOrderHeroIDs();
    std::vector<ItemID> found;
    // Letters that match no hero are skipped, so the result can be shorter than the name, or
    // empty. A repeated letter counts once: a skill named AHA would need A and H, not three
    // heroes.
    for (char c : name)
        for (ItemID hero : heroes)
            if (std::string(1, c) == ItemIDName(hero) &&
                std::find(found.begin(), found.end(), hero) == found.end())
                found.push_back(hero);
    return found;
}

}  // namespace

void User::SetUsingHero(ItemID value) {
    // Choosing the hero already in use neither announces nor saves, so UserHero::SetUnlocked can
    // call this on each unlock.
    if (userData.usingHero == value) return;
    userData.usingHero = value;
    // Listeners run before the save, so what they change in the profile is written along with the
    // choice.
    GameEvent::OnChangeUsingHero.Invoke(value);
    Save();
}

void User::UnlockHero(ItemID id) {
    UserHero* hero = GetHero(id);
    if (!hero) {
        engine::Debug::LogWarning("UnlockHero: no hero record for " + ItemIDName(id));
        return;
    }
    // This also selects the hero, so OnUnlockHero, and OnChangeUsingHero if the choice changed,
    // are heard before the collection notice.
    hero->SetUnlocked(true);
    GameEvent::OnCollectionNotice.Invoke();
}

void User::UpLevelHero(ItemID id) {
    // Neither the level cap nor the price is checked here; UserHero::GetUpgradeType and CanUpLevel
    // answer those questions. An id without a record is ignored.
    if (UserHero* hero = GetHero(id)) hero->SetLevel(statmath::Add(hero->level, 1));
}

void User::UpStarHero(ItemID id) {
    UserHero* hero = GetHero(id);
    if (!hero) return;
    hero->SetUpStarCount(statmath::Add(hero->upStarCount, 1));
    // A star-up also raises the level cap by 5, up to 10: a new hero goes from 5 to 10, and
    // further stars leave it at 10. Both setters save, and the event comes last so that listeners
    // see the new star count and the new cap together.
    hero->SetCurMaxLevel(
        std::min(statmath::Add(hero->curMaxLevel, UserHero::MaxLevelUpgrade), UserHero::AllMaxLevel));
    GameEvent::OnUpStarHero.Invoke(id);
}

void User::SetUsingSkill(ItemID value) {
    // As with heroes, choosing the same skill again costs no event and no save.
    if (userData._usingSkill == value) return;
    userData._usingSkill = value;
    GameEvent::OnchangeUsingSkill.Invoke(value);
    Save();
}

void User::UnlockSkill(ItemID id) {
    UserSkill* skill = GetSkill(id);
    if (!skill) {
        engine::Debug::LogWarning("UnlockSkill: no skill record for " + ItemIDName(id));
        return;
    }
    skill->unlocked = true;
    // Skill_None can be marked unlocked but is not selected by it, the same exception
    // UserSkill::SetUnlocked makes. The skill's counter goes up in either case.
    if (id != ItemID::Skill_None) SetUsingSkill(id);
    (*this)(id, AdLocation::None) += 1;
}

void User::OneTimeUnlockSkill(ItemID id) {
    // Changes memory without saving; the flag reaches the file with the next save of the profile.
    if (UserSkill* skill = GetSkill(id)) skill->oneTimeUnlock = true;
}

void User::UpgradeSkill(ItemID id) {
    UserSkill* skill = GetSkill(id);
    if (!skill) return;
    // A skill at level 100 stays there, though the profile is still saved.
    skill->currentLevel = std::clamp(statmath::Add(skill->currentLevel, 1), 0, UserSkill::MaxSkillLevel);
    Save();
}

void User::SetNextSkill(int value) {
    // A value below 1 is ignored and the previous one kept. Nothing is saved here.
    if (value >= 1) userData.nextSkill = value;
}

bool User::IsSkillUnlock(ItemID id) const {
    // One hero that is locked or has no record is enough to answer false. A skill without hero
    // letters passes the loop untouched and counts as unlocked.
    for (ItemID hero : SkillLetters(id)) {
        const UserHero* record = userData.GetHero(hero);
        if (!record || !record->unlocked) return false;
    }
    return true;
}

float User::SkillUnlockPercentage(ItemID id) const {
    const std::vector<ItemID> letters = SkillLetters(id);
    int unlocked = 0;
    for (ItemID hero : letters) {
        const UserHero* record = userData.GetHero(hero);
        // A missing record counts as not owned but stays in the divisor: 2 owned of 3 letters
        // gives about 0.67.
        if (record && record->unlocked) ++unlocked;
    }
    // Nothing to own is nothing owned: 0 of 0 reads 0 (IsSkillUnlock still calls it unlocked).
    return letters.empty() ? 0.0f : static_cast<float>(unlocked) / static_cast<float>(letters.size());
}

void User::AddContentDoiHinh(ItemID content, int2 pos) {
    // The two lists are parallel: entry i of quanIDs stands on entry i of quanSlots. Both must
    // grow and shrink together, or units end up paired with the wrong cells.
    userData.doiHinh.quanIDs.push_back(content);
    userData.doiHinh.quanSlots.push_back(pos);
    engine::Debug::Log(userData.doiHinh.ToString());
    Save();
    GameEvent::OnDoiHinhChanged.Invoke();
}

void User::RemoveContentDoiHinh(ItemID, int2 pos) {
    DoiHinh& d = userData.doiHinh;
    // The shorter length bounds the search, so lists of unequal length are not read or erased past
    // their end.
    const size_t n = std::min(d.quanIDs.size(), d.quanSlots.size());
    for (size_t i = 0; i < n; ++i) {
        // The cell alone decides which entry goes; the item passed in is not compared. The first
        // match is erased from both lists and the search ends, since the erase shifts the later
        // indices.
        if (d.quanSlots[i] == pos) {
            d.quanIDs.erase(d.quanIDs.begin() + static_cast<std::ptrdiff_t>(i));
            d.quanSlots.erase(d.quanSlots.begin() + static_cast<std::ptrdiff_t>(i));
            engine::Debug::Log(d.ToString());
            Save();
            return;
        }
    }
}

void User::AddHeroDead(ItemID id, int2 pos) {
    userData.deadHeroID.emplace_back(id, pos);
    // The same hero and cell can be listed more than once, and RemoveHeroDead takes out one entry
    // per call.
    Save();
}

void User::RemoveHeroDead(ItemID id, int2 pos) {
    auto& dead = userData.deadHeroID;
    auto it = std::find_if(dead.begin(), dead.end(),
                           [&](const auto& p) { return p.first == id && p.second == pos; });
    // Without this exit, erasing the end iterator would be undefined behaviour.
    if (it == dead.end()) return;
    dead.erase(it);
    Save();
}

bool User::IsCompletedTutID(TutID tutID) const {
    const auto& done = userData.completedTutID;
    return std::find(done.begin(), done.end(), static_cast<std::int32_t>(tutID)) != done.end();
}

void User::SetCompletedTutID(TutID tutID) {
    engine::Debug::Log("+++++++++++ Complete Tut " + TutIDName(tutID));
    // Ids are appended without a look for duplicates; IsCompletedTutID stops at the first match,
    // so a repeat does not alter its answer.
    userData.completedTutID.push_back(static_cast<std::int32_t>(tutID));
    Save();
}

void User::SetTutCompleted(bool v) {
    Store(userData.tutCompleted, v);
}
void User::SetMap(int v) {
    Store(userData.map, v);
}
void User::SetMapIndex(int v) {
    Store(userData._mapIndex, v);
}
void User::SetSpriteBossIndex(int v) {
    Store(userData._spriteBossIndex, v);
}
void User::SetGoldBuyMeele(int v) {
    Store(userData._goldBuyMeele, v);
}
void User::SetGoldBuyRange(int v) {
    Store(userData._goldBuyRange, v);
}
void User::SetSessionCount(int v) {
    Store(userData.sessionCount, v);
}
void User::SetThuaSlotRangeAds(int v) {
    Store(userData.thuaSlotRangeAds, v);
}
void User::SetThuaSlotMeeleAds(int v) {
    Store(userData.thuaSlotMeeleAds, v);
}
void User::SetIsWatchAdsBuyUnit(bool v) {
    Store(userData.isWatchAdsBuyUnit, v);
}
void User::SetIsOpenPopupCard(bool v) {
    Store(userData.isOpenPopupCard, v);
}
void User::SetUnlockX2Speed(bool v) {
    Store(userData.isUnlockX2Speed, v);
}

int User::GetWinMap(int map) const {
    // Looks the map up without creating an entry, so asking about a map never won leaves the saved
    // table as it was.
    auto it = userData.winCountMap.find(map);
    return it == userData.winCountMap.end() ? 0 : it->second;
}

void User::SetWinMap(int map, int winCount) {
    userData.winCountMap[map] = winCount;
    Save();
}

void User::WinRate(bool iswin) {
    if (iswin) {
        (*this)(ItemID::Win) += 1;
        (*this)(ItemID::WinStreak) += 1;
        // The win is credited to the current map, so call this before moving on to the next one.
        // Starting from zero, three wins and then a loss leave Win 3, Lose 1, WinStreak 0 and
        // PlayingLevel 4.
        SetWinMap(userData.map, statmath::Add(GetWinMap(userData.map), 1));
    } else {
        (*this)(ItemID::Lose) += 1;
        (*this)(ItemID::WinStreak) = 0;
    }
    (*this)(ItemID::PlayingLevel) += 1;
}
