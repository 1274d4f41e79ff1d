#pragma once
// The renderer of a skeleton: the skeletal animation layer attaches to it and emits the skeleton's
// attachments as draw items. Until then it draws one placeholder item over its bounds. Sorting is
// the renderer's, so every item of one skeleton stays together in emission order.
#include <functional>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

class SkeletonRenderer : public MeshRenderer {
public:
    using DrawHook = std::function<void(const SkeletonRenderer&, std::vector<DrawItem>&)>;

    // Replaces the placeholder; an empty hook restores it.
    void SetDrawHook(DrawHook hook) { hook_ = std::move(hook); }
    bool hasDrawHook() const { return static_cast<bool>(hook_); }

    // Subclasses may override this instead of setting a hook.
    void CollectDrawItems(std::vector<DrawItem>& out) const override;

    // A skeleton-kind item with this renderer's pose and colour, for hooks to fill in.
    DrawItem MakeItem() const { return MakeMeshItem(DrawKind::Skeleton); }

private:
    DrawHook hook_;
};

}  // namespace engine
