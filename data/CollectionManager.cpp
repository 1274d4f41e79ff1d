/*
 * Loads the claim state or builds and writes a new one, and passes later claims to the entry,
 * which saves back through this manager.
 */
#include "data/CollectionManager.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "framework/DataPersistent.h"

void CollectionManager::Init() {
    std::optional<CollectionData> read = DataPersistent::ReadDataExist<CollectionData>(Path, true);
    if (read) {
        collectionData = std::move(*read);
        collectionData.AddMissing();
        return;
    }
    // Nothing was read, so existence separates a first run from an unreadable file. It must be
    // tested before SetAside moves the file, since the claimed flags below depend on it.
    const bool existed = std::filesystem::exists(DataPersistent::ResolvePath(Path, true));
    if (existed) DataPersistent::SetAside(Path, true);
    collectionData.Init();
    if (existed)
        for (UserCollection& entry : collectionData.userCollections) entry.isClaimed = true;
    Save();
}

void CollectionManager::SetClaimedCollection(ItemID id) {
    if (UserCollection* entry = GetUserCollection(id)) entry->SetIsClaimed(true);
}

void CollectionManager::Save() {
    DataPersistent::SaveData(Path, collectionData, true);
}

void CollectionManager::Clear() {
    DataPersistent::ClearData(Path, true);
}
