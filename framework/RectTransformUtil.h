#pragma once
// The four edge offsets of a rect transform, one component at a time: left and bottom are the
// lower-left offset from the anchors, right and top the upper-right one.
namespace engine {
class RectTransform;
}

class RectTransformUtil {
public:
    static void SetLeft(engine::RectTransform* rt, float left);
    static float GetLeft(const engine::RectTransform* rt);
    static void SetRight(engine::RectTransform* rt, float right);
    static float GetRight(const engine::RectTransform* rt);
    static void SetTop(engine::RectTransform* rt, float top);
    static float GetTop(const engine::RectTransform* rt);
    static void SetBottom(engine::RectTransform* rt, float bottom);
    static float GetBottom(const engine::RectTransform* rt);
};
