#pragma once
// A transform that is also a rectangle placed relative to its parent rectangle: anchors (fractions
// of the parent rect), a pivot (fraction of its own rect), and the position of the pivot relative
// to the anchors. The local position stays the stored truth (tweens and Transform code may write
// it); the anchored position is derived from it. When the parent rect changes size or pivot, the
// anchored position and size delta are kept and the local position follows.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The rect transform of t, or null when t is a plain transform.
    static RectTransform* Of(Transform* t) { return dynamic_cast<RectTransform*>(t); }
    static const RectTransform* Of(const Transform* t) { return dynamic_cast<const RectTransform*>(t); }

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    // Anchors and pivot move the rect's reference; the anchored position and size delta are kept.
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    // Pivot position relative to the anchor reference point.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The rect in local space (origin at the pivot).
    Rect rect() const;
    glm::vec2 size() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, inset from it, with the given size on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Re-parenting (Transform::SetParent): keeping the world position keeps the rect's size and
    // place on screen; otherwise the anchored position and size delta are kept against the new parent.

    // Re-reads the parent's rect (engine passes call it; setters of a parent reach children at once).
    void SyncWithParent();

protected:
    void OnBeforeParentChange() override;
    void OnParentChanged(bool worldPositionStays) override;

private:
    struct ParentFrame {
        glm::vec2 min{0.0f};   // lower-left corner of the parent's rect, in the parent's local space
        glm::vec2 size{0.0f};  // zero when the parent is no rect
    };

    ParentFrame ReadParent() const;
    glm::vec2 ReferencePoint(const ParentFrame& frame) const;
    glm::vec2 SizeIn(const ParentFrame& frame) const {
        return sizeDelta_ + (anchorMax_ - anchorMin_) * frame.size;
    }
    // Places the pivot at anchored relative to the current reference point.
    void PlaceAnchored(glm::vec2 anchored);
    void EnsureSynced() const;
    // Children re-read this rect after its size or pivot changed.
    void NotifyChildren();
    void SetLocalXY(glm::vec2 xy);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // The parent frame and reference point the local position was last measured against.
    mutable ParentFrame frame_;
    mutable glm::vec2 reference_{0.0f};
    mutable bool synced_ = false;
};

}  // namespace engine
