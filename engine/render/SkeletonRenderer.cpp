/*
 * Emits items through the hook, or one placeholder without it.
 */
#include "engine/render/SkeletonRenderer.h"

namespace engine {

void SkeletonRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
    if (hook_)
        hook_(*this, out);
    else
        out.push_back(MakeItem());
}

}  // namespace engine
