/*
 * Reads and writes single edges of a rect transform through its offsetMin and offsetMax pairs;
 * each setter reads back the pair's other component and rewrites it unchanged, so the edges can be
 * set in any order.
 */
#include "framework/RectTransformUtil.h"

#include "engine/ui/RectTransform.h"

void RectTransformUtil::SetLeft(engine::RectTransform* rt, float left) {
    rt->SetOffsetMin({left, rt->offsetMin().y});
}
float RectTransformUtil::GetLeft(const engine::RectTransform* rt) {
    return rt->offsetMin().x;
}

// The value is the raw offset, not an inset: an edge 10 units inside its right anchor is -10.
void RectTransformUtil::SetRight(engine::RectTransform* rt, float right) {
    rt->SetOffsetMax({right, rt->offsetMax().y});
}
float RectTransformUtil::GetRight(const engine::RectTransform* rt) {
    return rt->offsetMax().x;
}

void RectTransformUtil::SetTop(engine::RectTransform* rt, float top) {
    rt->SetOffsetMax({rt->offsetMax().x, top});
}
float RectTransformUtil::GetTop(const engine::RectTransform* rt) {
    return rt->offsetMax().y;
}

void RectTransformUtil::SetBottom(engine::RectTransform* rt, float bottom) {
    rt->SetOffsetMin({rt->offsetMin().x, bottom});
}
float RectTransformUtil::GetBottom(const engine::RectTransform* rt) {
    return rt->offsetMin().y;
}
