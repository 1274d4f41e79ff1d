#pragma once
// The skeleton a unit kind is drawn with. A skeleton asset under the data's asset name is used when
// one ships; otherwise the skeleton is made from the unit data itself: its bones, its skins, and
// one animation per clip of its animation entries, with a "hit" event where the entry hits.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "data/CharacterData.h"
#include "engine/anim/SkeletonData.h"

class UnitSkeleton {
public:
    // Shared per asset name; null (and logged) when a shipped asset cannot be read.
    static std::shared_ptr<const engine::SkeletonData> For(const CharacterData& data, const SpineData& spine);
    // The description made from the unit data.
    static nlohmann::json Describe(const CharacterData& data, const SpineData& spine);
    static void ClearCache();
};
