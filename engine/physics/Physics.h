#pragma once
// 3D ray casts against box and plane colliders (board cells, the ground under the board).
#include <limits>
#include <vector>

#include "engine/core/CameraMath.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr int DefaultRaycastLayers = ~LayerMask::Bit(Layers::IgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance on a layer of the mask (ties in creation order). The ray's
    // direction need not be unit length. Colliders the ray starts inside are not hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
