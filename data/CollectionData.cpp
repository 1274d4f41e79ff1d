/*
 * Matches the saved claim entries to the fixed table rows and tests whether the heroes spelled by
 * an entry's name are unlocked. Init replaces the whole list with unclaimed entries, while
 * AddMissing only extends it and keeps existing claims. SetIsClaimed changes the flag first and
 * then has the manager write the full state, so the new value is part of that save.
 */
#include "data/CollectionData.h"

#include <algorithm>
#include <string>

#include "data/CharacterDataManager.h"
#include "data/CollectionManager.h"
#include "data/CollectionTable.h"
#include "data/ItemIDNames.h"
#include "data/User.h"
#include "engine/core/Log.h"

void UserCollection::SetIsClaimed(bool value) {
    isClaimed = value;
    if (CollectionManager* manager = CollectionManager::Instance())
        manager->Save();
    else
        engine::Debug::LogWarning("UserCollection: no collection manager to save " + ItemIDName(id));
}

bool UserCollection::Unlocked() const {
    const std::string name = ItemIDName(id);
    const CharacterDataManager& units = CharacterDataManager::Instance();
    std::vector<ItemID> heroes;
    for (const auto* line : {&units.meelesMergerOrder, &units.rangesMergerOrder})
        for (const CharacterData& d : *line) heroes.push_back(d.id);
    std::vector<ItemID> named;
    // Only heroes whose whole name is one character can match a letter. Repeated letters add
    // nothing: a name like ABA would check two heroes at most.
    for (char c : name)
        for (ItemID hero : heroes)
            if (std::string(1, c) == ItemIDName(hero) &&
                std::find(named.begin(), named.end(), hero) == named.end())
                named.push_back(hero);
    User& user = User::Instance();
    return std::all_of(named.begin(), named.end(), [&user](ItemID hero) {
        const UserHero* h = user.GetHero(hero);
        // A hero without a profile entry counts as locked.
        return h && h->Unlocked();
    });
}

void CollectionData::Init() {
    userCollections.clear();
    for (const CollectionTable::Row& row : CollectionTable::Rows()) userCollections.emplace_back(row.first);
}

bool CollectionData::AddMissing() {
    bool added = false;
    for (const CollectionTable::Row& row : CollectionTable::Rows())
        if (!GetCollection(row.first)) {
            // Growing the vector can move its entries, so pointers taken earlier from
            // GetCollection must not be used after this.
            userCollections.emplace_back(row.first);
            added = true;
        }
    return added;
}

UserCollection* CollectionData::GetCollection(ItemID id) {
    for (UserCollection& c : userCollections)
        if (c.id == id) return &c;
    return nullptr;
}

const UserCollection* CollectionData::GetCollection(ItemID id) const {
    for (const UserCollection& c : userCollections)
        if (c.id == id) return &c;
    return nullptr;
}
