#pragma once
// Questions about skeleton descriptions.
#include <string>
#include <vector>

namespace engine {
class SkeletonData;
}

class SpineUtils {
public:
    // Every bone's name in the skeleton's order; empty for an absent description.
    static std::vector<std::string> GetBoneNames(const engine::SkeletonData* dataAsset);
};
