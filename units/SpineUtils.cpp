/*
 * Copies the bone names out of a skeleton description, so the result does not depend on the
 * description's lifetime.
 */
#include "units/SpineUtils.h"

#include "engine/anim/SkeletonData.h"

std::vector<std::string> SpineUtils::GetBoneNames(const engine::SkeletonData* dataAsset) {
    std::vector<std::string> names;
    if (!dataAsset) return names;
    names.reserve(dataAsset->bones.size());
    for (const engine::BoneData& b : dataAsset->bones) names.push_back(b.name);
    return names;
}
