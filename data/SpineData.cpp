/*
 * Reads skeleton descriptions from JSON and finds a bone by its role with a linear search.
 */
#include "data/SpineData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

const BoneData* SpineData::GetBoneData(BoneID boneID) const {
    // The result points into boneDatas, so it is valid only while that list is unchanged.
    for (const auto& b : boneDatas)
        if (b.id == boneID) return &b;
    return nullptr;
}

void from_json(const nlohmann::json& j, BoneData& b) {
    engine::ReadField(j, "id", b.id);
    engine::ReadField(j, "name", b.name);
}

void from_json(const nlohmann::json& j, SpineData& s) {
    engine::ReadField(j, "dataAsset", s.dataAsset);
    // The material and the role list may be absent; with an empty role list, GetBoneData returns
    // null for every role.
    engine::ReadOptionalField(j, "skeletonMaterial", s.skeletonMaterial);
    engine::ReadField(j, "skins", s.skins);
    engine::ReadField(j, "AllBones", s.AllBones);
    engine::ReadOptionalField(j, "boneDatas", s.boneDatas);
}
