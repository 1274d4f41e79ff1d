/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rects. Value changes
 * end in Set, which stores and redraws before it notifies, so listeners find the visuals already
 * moved. Pointer input works the opposite way to drawing: a screen point becomes a fraction along
 * the axis, and the fraction a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    // Needed even when Set returns early: value 5 in 0..10 fills half, and with the maximum at 20
    // the same 5 fills a quarter.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The ends may stand in either order, for instance between two setter calls, while std::clamp
    // needs the lower one first.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    // Also ends the recursion when a listener sets the same value again.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range still works: from 10 to 0, value 2.5 gives -7.5 /
    // -10 = 0.75.
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

RectTransform* Slider::fillRect() const {
    return RectTransform::Of(fill_.get());
}
void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const {
    return RectTransform::Of(handle_.get());
}
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // A reversed fill grows from the far end: n = 0.25 gives anchors 0.75 to 1.
        if (reversed())
            lo[a] = 1.0f - n;
        else
            hi[a] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Both anchors meet at one point on the axis, so the handle moves without being stretched
        // along it.
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The area the fill (or handle) moves in gives the scale; the slider's own rect otherwise.
    const RectTransform* area = RectTransform::Of(transform());
    if (const RectTransform* f = fillRect(); f && RectTransform::Of(f->parent()))
        area = RectTransform::Of(f->parent());
    else if (const RectTransform* h = handleRect(); h && RectTransform::Of(h->parent()))
        area = RectTransform::Of(h->parent());
    glm::vec2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position,
                                                                           e.pressEventCamera(), local))
        return;
    const Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    // In an area from -50 to 50, local 25 gives 0.75, or 0.25 when reversed. Points beyond the
    // ends are clamped in SetNormalizedValue.
    float n = (local[a] - r.min()[a]) / r.size()[a];
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateFromPointer(e);
}

}  // namespace engine
