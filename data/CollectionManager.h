#pragma once
// Which letter-collection entries were claimed, kept in "CollectionManagerPath" and written at
// every claim. An unreadable file is moved aside and read as every entry claimed: it may have held
// claims, and paying an entry twice is worse than never.
#include "data/CollectionData.h"
#include "framework/ItemID.h"
#include "framework/Singleton.h"

class CollectionManager : public Singleton<CollectionManager> {
public:
    static constexpr const char* Path = "CollectionManagerPath";

    CollectionData collectionData;

    // Loads the state, or writes a new one (start-up calls this once). Entries the file lacks are
    // added unclaimed and written with the next save.
    void Init();
    UserCollection* GetUserCollection(ItemID id) { return collectionData.GetCollection(id); }
    void SetClaimedCollection(ItemID id);
    void Save();
    void Clear();

    bool WantsUpdates() const override { return false; }
};
