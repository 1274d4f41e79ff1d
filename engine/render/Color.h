/*
 * A plain value type for colours that does no clamping of its own, so keeping components in range
 * is up to the caller.
 */
#pragma once
// Linear RGBA colour with components in [0, 1], shared by renderers and interface widgets.
#include <glm/vec4.hpp>

namespace engine {

struct Color {
    // The default is opaque white, which leaves the other colour unchanged in a product.
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Its colour is black, so a Lerp from white towards it darkens as it fades: halfway is 0.5 in
    // all four components.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    // Alpha is multiplied too: two half-transparent colours give 0.25.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Compares the floats exactly, with no tolerance for rounding.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Component-wise interpolation, t clamped to [0, 1].
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine
