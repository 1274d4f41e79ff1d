#pragma once
// The letter collection's saved state: the classes "CollectionData" (userCollections) and
// "UserCollection" (id, isClaimed), with these members in this order; names, order and types are
// the file format.
#include <vector>

#include "engine/nrbf/Binding.h"
#include "framework/ItemID.h"

class UserCollection {
public:
    ItemID id = ItemID::None;
    bool isClaimed = false;

    UserCollection() = default;
    explicit UserCollection(ItemID id_) : id(id_) {}

    bool IsClaimed() const { return isClaimed; }
    // Stores the flag and writes the collection manager's whole state at once.
    void SetIsClaimed(bool value);
    // Every hero named by a letter of the entry's name is unlocked in the profile. A name none of
    // whose letters names a hero counts as complete.
    bool Unlocked() const;

    friend bool operator==(const UserCollection&, const UserCollection&) = default;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record("UserCollection", Field("id", &UserCollection::id),
                                    Field("isClaimed", &UserCollection::isClaimed));
    }
};

class CollectionData {
public:
    std::vector<UserCollection> userCollections;

    // One new entry per table row, in table order.
    void Init();
    // Appends, unclaimed and in table order, the table rows that have no entry; true when any was.
    bool AddMissing();
    // The first entry of `id`, or null.
    UserCollection* GetCollection(ItemID id);
    const UserCollection* GetCollection(ItemID id) const;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record("CollectionData",
                                    Field("userCollections", &CollectionData::userCollections));
    }
};
