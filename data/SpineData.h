#pragma once
// The skeleton a unit is drawn with: asset names, skins in the skeleton's order, and the bones
// that game code finds by role.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/AnimTypes.h"

struct BoneData {
    BoneID id = BoneID::TayTrai;
    std::string name;
};

struct SpineData {
    std::string dataAsset;         // skeleton data asset name
    std::string skeletonMaterial;  // material name
    std::vector<std::string> skins;
    std::vector<std::string> AllBones;
    std::vector<BoneData> boneDatas;

    // First bone of that role, or null.
    const BoneData* GetBoneData(BoneID boneID) const;
};

void from_json(const nlohmann::json& j, BoneData& b);
void from_json(const nlohmann::json& j, SpineData& s);
