/*
 * Places a rectangle against its parent's rectangle and keeps the stored local position in step
 * with it. ReadParent measures the parent, ReferencePoint turns anchors and pivot into a point in
 * the parent's space, and frame_ and reference_ remember the last measurement. Setters sync first,
 * directly or through another setter, so that they start from a current frame. A change of size or
 * pivot reaches the child rects through NotifyChildren, and their own syncs pass it further down.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

RectTransform::ParentFrame RectTransform::ReadParent() const {
    ParentFrame f;
    if (const RectTransform* p = Of(parent())) {
        const Rect r = p->rect();
        f.min = r.min();
        f.size = r.size();
    }
    return f;
}

glm::vec2 RectTransform::ReferencePoint(const ParentFrame& frame) const {
    // The pivot picks a point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25 of
    // the parent's size. Where both anchors are equal the pivot drops out.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return frame.min + frame.size * anchor;
}

void RectTransform::EnsureSynced() const {
    // A rect created under a parent has not measured it yet; its first read does.
    if (!synced_) const_cast<RectTransform*>(this)->SyncWithParent();
}

void RectTransform::SyncWithParent() {
    const ParentFrame f = ReadParent();
    const glm::vec2 ref = ReferencePoint(f);
    const bool resized = SizeIn(f) != SizeIn(frame_);
    const glm::vec2 local(localPosition());
    synced_ = true;
    // Shifting by the change in reference keeps the anchored position: when a parent with pivot 0
    // grows from 200 to 300, a centre anchor goes from 100 to 150 and the rect moves 50 with it.
    // On the first sync reference_ is zero, so the stored local position counts as the anchored
    // one.
    if (ref != reference_) SetLocalXY(local + ref - reference_);
    frame_ = f;
    reference_ = ref;
    // Children read this rect back through ReadParent, so synced_ and frame_ must be set by now,
    // or EnsureSynced would enter this method again.
    if (resized) NotifyChildren();
}

void RectTransform::NotifyChildren() {
    for (Transform* child : children())
        if (RectTransform* r = Of(child)) r->SyncWithParent();
}

void RectTransform::SetLocalXY(glm::vec2 xy) {
    const glm::vec3 p = localPosition();
    if (p.x == xy.x && p.y == xy.y) return;
    SetLocalPosition({xy.x, xy.y, p.z});
}

void RectTransform::PlaceAnchored(glm::vec2 anchored) {
    SetLocalXY(reference_ + anchored);
}

glm::vec2 RectTransform::anchoredPosition() const {
    EnsureSynced();
    return glm::vec2(localPosition()) - reference_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    SyncWithParent();
    PlaceAnchored(p);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SyncWithParent();
    const glm::vec2 anchored = anchoredPosition();
    const glm::vec2 oldSize = size();
    anchorMin_ = min;
    anchorMax_ = max;
    reference_ = ReferencePoint(frame_);
    PlaceAnchored(anchored);
    if (size() != oldSize) NotifyChildren();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetPivot(glm::vec2 v) {
    SyncWithParent();
    if (v == pivot_) return;
    const glm::vec2 anchored = anchoredPosition();
    pivot_ = v;
    reference_ = ReferencePoint(frame_);
    PlaceAnchored(anchored);
    // The size is the same, but the rect's lower-left corner has moved in local space, which
    // shifts the children's reference points.
    NotifyChildren();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    SyncWithParent();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    NotifyChildren();
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    SyncWithParent();
    // Moves the lower-left corner while the upper-right stays. With size delta 100, pivot 0.5 and
    // anchored 0, a new value of -30 gives offset 20, anchored 10 and size delta 80, so the upper
    // corner is still at 50.
    const glm::vec2 offset = v - offsetMin();
    const glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.0f) - pivot_);
    PlaceAnchored(anchored);
    SetSizeDelta(sizeDelta_ - offset);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    SyncWithParent();
    const glm::vec2 offset = v - offsetMax();
    const glm::vec2 anchored = anchoredPosition() + offset * pivot_;
    PlaceAnchored(anchored);
    SetSizeDelta(sizeDelta_ + offset);
}

glm::vec2 RectTransform::size() const {
    EnsureSynced();
    return SizeIn(frame_);
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    SyncWithParent();
    const int i = static_cast<int>(axis);
    glm::vec2 d = sizeDelta_;
    // Takes off what the anchors already span: 150 wide in a 200 wide parent with anchors 0 and 1
    // needs a delta of -50.
    d[i] = value - frame_.size[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    glm::vec2 min = anchorMin_, max = anchorMax_;
    min[i] = max[i] = far ? 1.0f : 0.0f;
    SetAnchors(min, max);
    glm::vec2 d = sizeDelta_;
    d[i] = value;
    SetSizeDelta(d);
    glm::vec2 p = anchoredPosition();
    p[i] = far ? -inset - value * (1.0f - pivot_[i]) : inset + value * pivot_[i];
    SetAnchoredPosition(p);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const glm::mat4 m = localToWorldMatrix();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

void RectTransform::OnBeforeParentChange() {
    // Measures against the present parent, because OnParentChanged reads frame_ and reference_ as
    // the old parent's values.
    EnsureSynced();
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    const ParentFrame f = ReadParent();
    if (!worldPositionStays) {
        const glm::vec2 anchored = glm::vec2(localPosition()) - reference_;
        const bool resized = SizeIn(f) != SizeIn(frame_);
        frame_ = f;
        reference_ = ReferencePoint(f);
        synced_ = true;
        PlaceAnchored(anchored);
        if (resized) NotifyChildren();
        return;
    }
    // The transform kept the world pose; the rect keeps its size.
    const glm::vec2 oldSize = SizeIn(frame_);
    // A 100 wide rect with anchors 0 and 1 gets a delta of -200 in a 300 wide parent. Its size and
    // pivot stay, so the children need no notice.
    sizeDelta_ = oldSize - (anchorMax_ - anchorMin_) * f.size;
    frame_ = f;
    reference_ = ReferencePoint(f);
    synced_ = true;
}

}  // namespace engine
