/*
 * Common ground of the layout groups: it picks the children that take part, finds the size each
 * asks for, and turns alignment and padding into positions. A concrete group starts from
 * rectChildren() and GetStartOffset() and places each child with one SetChildAlongAxis() call per
 * axis. Positions count from the left and top edges, downwards in y.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return RectTransform::Of(transform());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        RectTransform* r = RectTransform::Of(child);
        GameObject* go = child->gameObject();
        if (!r || !go->activeSelf() || go->IsDestroyRequested()) continue;
        auto* e = go->GetComponent<LayoutElement>();
        if (e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

// Later sources win: the current size, then an enabled group or else a text, then an enabled
// LayoutElement, per axis, where a negative value means not set. A nested group may call back here
// for its own children.
glm::vec2 LayoutGroup::PreferredSizeOf(RectTransform* rect) {
    glm::vec2 size = rect->size();
    GameObject* go = rect->gameObject();
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
        size = group->preferredSize();
    } else if (auto* text = go->GetComponent<Text>(); text && text->enabled()) {
        size = {text->preferredWidth(), text->preferredHeight()};
    }
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
    }
    return size;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Alignments are numbered in rows of three: 5 gives 1 across and 0.5 down.
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform()->size()[axis];
    // Width 500, padding 10 on each side and content 280 leave 200, so centred content starts at
    // 10 + 100 = 110. A negative surplus makes centred content spill over both sides.
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // With both anchors on the parent's upper-left corner, sizeDelta is the size itself.
    child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    glm::vec2 d = child->sizeDelta();
    d[axis] = size;
    child->SetSizeDelta(d);
    glm::vec2 p = child->anchoredPosition();
    // The anchored position is that of the pivot, and y points up: a top of 30, a height of 100
    // and a pivot of 0.5 give -80.
    p[axis] = axis == 0 ? pos + size * child->pivot()[axis] : -pos - size * (1.0f - child->pivot()[axis]);
    child->SetAnchoredPosition(p);
}

}  // namespace engine
