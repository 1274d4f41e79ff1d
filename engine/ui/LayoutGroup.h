#pragma once
// Base of the layout groups: arranges the active rect children of its object (in sibling order)
// inside its rect less the padding, aligned by childAlignment. Groups lay out in the canvas update
// pass (before the pointer is hit-tested and before drawing) or when asked to.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Optional per child: a preferred size for the groups and fitters, or no part in layout at all.
class LayoutElement : public Component {
public:
    bool WantsUpdates() const override { return false; }
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;  // negative: not set
    float preferredHeight = -1.0f;
};

class LayoutGroup : public Component {
public:
    bool WantsUpdates() const override { return false; }

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    // Active rect children that take part, in sibling order.
    std::vector<RectTransform*> rectChildren() const;
    // The size the group needs for its children (content size fitting reads it).
    virtual glm::vec2 preferredSize() const = 0;
    // Places (and for some groups sizes) the children now.
    virtual void SetLayout() = 0;

    // Preferred size of any rect: its layout element, its layout group, its text, else its size.
    static glm::vec2 PreferredSizeOf(RectTransform* rect);

protected:
    RectTransform* rectTransform() const;
    // 0 for left/upper, 0.5 centre, 1 right/lower (axis 0 horizontal, 1 vertical).
    float AlignmentOnAxis(int axis) const;
    // Where content of this size starts, from the left or top edge, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the upper-left corner and places it pos from that corner (x right,
    // y down), sized on that axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
