/*
 * Shading helpers and small marks that other painters combine. The marks lay a widened outline
 * first and the colour over it, so swapping the two passes would hide the colour.
 */
#include "art/PaintTools.h"

#include <vector>

namespace art {

namespace sdf = engine::sdf;

// Here k is the share of the colour that is kept, in Lighter the share of the way to white: with k
// 0.5 a channel of 0.6 becomes 0.3 here and 0.8 there. Alpha is untouched in both.
Color Darker(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Lighter(const Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

void Stars(PixelCanvas& c, int count, glm::vec2 first, float radius, float step, const Color& colour) {
    for (int i = 0; i < count; ++i) {
        const auto pts =
            sdf::StarPoints(first + glm::vec2(step * static_cast<float>(i), 0.0f), radius, radius * 0.45f, 5);
        c.FillPolygon(pts, kOutline, 1.5f);
        c.FillPolygon(pts, colour);
    }
}

void Hat(PixelCanvas& c, glm::vec2 tip, glm::vec2 brimCentre, float brimHalf) {
    const std::vector<glm::vec2> cone = {tip, brimCentre + glm::vec2(brimHalf, 0),
                                         brimCentre - glm::vec2(brimHalf, 0)};
    c.FillPolygon(cone, kOutline, 1.5f);
    c.FillPolygon(cone, {0.85f, 0.1f, 0.12f, 1});
    // The brim comes after the cone to cover its lower edge.
    c.Fill(
        [&](glm::vec2 p) {
            return sdf::RoundedBox(p, brimCentre, {brimHalf * 1.05f, brimHalf * 0.18f}, 4);
        },
        Color::white());
    c.FillCircle(tip, brimHalf * 0.2f, Color::white());
}

void Shadow(PixelCanvas& c, glm::vec2 centre, glm::vec2 radii) {
    c.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, centre, radii); }, {0, 0, 0, 0.35f});
}

}  // namespace art
