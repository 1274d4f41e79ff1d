#pragma once
// A hero's skeleton shown inside the interface (game screen, new-hero popup, reward wheel).
#include "data/AnimTypes.h"
#include "framework/ItemID.h"

namespace engine {
class SkeletonGraphic;
class Transform;
}  // namespace engine

class SpineGraphicUtils {
public:
    // A new graphic under parent with the hero's interface skeleton, the skin at skinIdx (limited
    // to the skins there are) and one random variant of animID looping. It ignores the pointer and
    // animates in real time. animIdx is not used. Null when the hero has no data.
    static engine::SkeletonGraphic* Spawn(ItemID heroID, int skinIdx, AnimID animID, int animIdx,
                                          engine::Transform* parent);
};
