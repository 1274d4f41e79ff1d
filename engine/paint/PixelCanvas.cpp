/*
 * Paints shapes and text into an RGBA byte buffer from signed distances measured at pixel centres.
 * The distance functions hold no state; a fill evaluates one for each pixel of a clipped box and
 * turns the last half pixel on either side of the edge into coverage. That coverage goes to Blend,
 * which mixes the colour over the stored pixel, so later calls paint over earlier ones. Text takes
 * the same path, with its distance built from the lit cells of the font.
 */
#include "engine/paint/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/paint/BitmapFont.h"

namespace engine {
namespace sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// A point at the centre plus (5, 0) with radii (4, 2) gives k = 1.25 and a gradient of 0.25, hence
// a distance of 1.
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    // The implicit function divided by its gradient: close to the distance near the edge, which is
    // all anti-aliasing needs.
    const glm::vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    // The gradient below would be zero over zero at the centre; the depth there is the shorter
    // radius.
    if (k < 1e-4f) return -std::min(radii.x, radii.y);
    const float grad = glm::length(q / radii) / k;
    return (k - 1.0f) / std::max(grad, 1e-6f);
}

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    // A radius beyond the shorter half side would turn the inner box inside out.
    const float r = std::min(radius, std::min(halfSize.x, halfSize.y));
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(r);
    // The first term measures outside the inner box, the second inside it. With half size (10, 5),
    // radius 2 and p 12 to the right of the centre, q is (4, -3) and the result is 4 + 0 - 2 = 2.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    const size_t n = v.size();
    // Too few points enclose no area; the huge distance leaves every pixel unpainted.
    if (n < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    // Flipped at each edge that a ray from p towards +x crosses. Horizontal edges fail the test on
    // the two y values first, so its division never meets a zero height.
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        // Vector from the nearest point of the edge to p. The clamp keeps that point between the
        // two ends, and the floor on the divisor covers repeated points.
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Crossing test for the sign.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// Alternates outer and inner points at equal angles, 36 degrees apart for five tips. With no
// rotation the first tip points up, as y runs down.
std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner, int tips, float rotation) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = rotation - std::numbers::pi_v<float> / 2 +
                        std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(tips);
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float rotation) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = rotation - std::numbers::pi_v<float> / 2 +
                        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        pts.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radius);
    }
    return pts;
}

}  // namespace sdf

Color HsvColor(float hue, float saturation, float value, float alpha) {
    // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5.
    const float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = value * saturation;
    // The middle channel rises and falls between sectors: at hue 30, h is 0.5 and x is half of c,
    // giving a full red and a half green before m is added.
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

Color Mix(const Color& a, const Color& b, float t) {
    return Lerp(a, b, t);
}

// pixels_ is sized from the two members before it, so they must stay declared first. Sizes below
// one become one, and the zero bytes start the canvas fully transparent.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Color PixelCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

namespace {

// std::lround for a channel's values (never negative), without the library call: the fraction of
// a float above its truncation is exact, so halves round up as lround's do.
uint8_t RoundChannel(float v) {
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(v - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

}  // namespace

// Does not check x and y: callers must clip to the canvas first, as the fill loops and Text do.
void PixelCanvas::Blend(int x, int y, const Color& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    const float src[3] = {c.r, c.g, c.b};
    if (a >= 1.0f) {
        // Opaque: the blend below gives the source exactly (its destination terms are times zero).
        for (int k = 0; k < 3; ++k)
            pixels_[i + static_cast<size_t>(k)] = RoundChannel(std::clamp(src[k], 0.0f, 1.0f) * 255.0f);
        pixels_[i + 3] = 255;
        return;
    }
    // Straight (not premultiplied) alpha, source over destination.
    const float da = pixels_[i + 3] / 255.0f;
    const float oa = a + da * (1.0f - a);
    for (int k = 0; k < 3; ++k) {
        const float d = pixels_[i + static_cast<size_t>(k)] / 255.0f;
        // Divided by the resulting alpha because the stored colour is not premultiplied. An opaque
        // red at half coverage over an empty pixel stays full red, with alpha 128.
        const float o = oa > 0.0f ? (std::clamp(src[k], 0.0f, 1.0f) * a + d * da * (1.0f - a)) / oa : 0.0f;
        pixels_[i + static_cast<size_t>(k)] = RoundChannel(o * 255.0f);
    }
    pixels_[i + 3] = RoundChannel(oa * 255.0f);
}

void PixelCanvas::FillPolygon(const std::vector<glm::vec2>& points, const Color& color, float grow) {
    if (points.empty()) return;
    glm::vec2 lo = points.front(), hi = points.front();
    for (const glm::vec2& q : points) lo = glm::min(lo, q), hi = glm::max(hi, q);
    FillWithin([&](glm::vec2 p) { return sdf::Polygon(p, points); }, color, lo, hi, grow);
}

void PixelCanvas::FillCircle(glm::vec2 centre, float radius, const Color& color, float grow) {
    const glm::vec2 r(std::fabs(radius));
    FillWithin([&](glm::vec2 p) { return sdf::Circle(p, centre, radius); }, color, centre - r, centre + r,
               grow);
}

// Each character takes five columns and a gap, except that no gap follows the last: three
// characters are 17 cells, or 34 pixels at height 14. The empty check keeps the unsigned
// subtraction from wrapping.
float PixelCanvas::TextWidth(const std::string& text, float height) {
    if (text.empty()) return 0.0f;
    const float cell = height / BitmapFont::kRows;
    return cell * static_cast<float>(text.size() * (BitmapFont::kColumns + 1) - 1);
}

float PixelCanvas::TextDistance(const std::vector<const BitmapGlyph*>& text, glm::vec2 p, glm::vec2 origin,
                                float cell) {
    // Distance to the nearest lit cell of the glyphs around p: each lit cell is a box.
    const glm::vec2 g = (p - origin) / cell;
    const int advance = BitmapFont::kColumns + 1;
    float best = 1e9f;
    const int cx = static_cast<int>(std::floor(g.x)), cy = static_cast<int>(std::floor(g.y));
    // Cells searched in each direction; small cells need more of them to span the same pixels: 4
    // for a cell of 2 pixels, 3 for one of 8.
    const int reach = 2 + static_cast<int>(std::ceil(4.0f / std::max(cell, 1.0f)));
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            // Negative columns must go before the division, which rounds towards zero and would
            // place them in the first glyph.
            if (x < 0 || y < 0 || y >= BitmapFont::kRows) continue;
            const size_t index = static_cast<size_t>(x / advance);
            if (index >= text.size()) continue;
            const BitmapGlyph* glyph = text[index];
            // A character without a glyph stays blank but keeps its width. The gap column counts
            // as unlit, since Lit rejects column 5.
            if (!glyph || !BitmapFont::Lit(*glyph, x % advance, y)) continue;
            const glm::vec2 centre =
                origin + (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) * cell;
            // Neighbouring cells overlap by a pixel so that no seam shows between them.
            best = std::min(best, sdf::RoundedBox(p, centre, glm::vec2(cell * 0.5f + 0.75f), cell * 0.2f));
        }
    return best;
}

void PixelCanvas::Text(const std::string& text, glm::vec2 centre, float height, const Color& color,
                       float outline, const Color& outlineColor) {
    if (text.empty() || height <= 0.0f) return;
    const float cell = height / BitmapFont::kRows;
    const glm::vec2 size(TextWidth(text, height), height);
    const glm::vec2 origin = centre - size * 0.5f;
    std::vector<const BitmapGlyph*> glyphs;
    // Looked up once here rather than for each pixel.
    for (char c : text) glyphs.push_back(BitmapFont::Find(c));
    auto shape = [&](glm::vec2 p) { return TextDistance(glyphs, p, origin, cell); };
    // The extra 2 pixels cover the 0.75 by which cells are enlarged and the half pixel of soft
    // edge.
    const float margin = outline + 2.0f;
    const int x0 = static_cast<int>(std::floor(origin.x - margin)),
              y0 = static_cast<int>(std::floor(origin.y - margin));
    const int x1 = static_cast<int>(std::ceil(origin.x + size.x + margin));
    const int y1 = static_cast<int>(std::ceil(origin.y + size.y + margin));
    // Both passes in one walk, the outline first at each pixel: a pixel's blend reads only itself, so
    // this paints what two walks would, with half the distances.
    const int bx0 = std::max(x0, 0), by0 = std::max(y0, 0), bx1 = std::min(x1, width_),
              by1 = std::min(y1, height_);
    for (int y = by0; y < by1; ++y)
        for (int x = bx0; x < bx1; ++x) {
            const float d = shape(glm::vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The outline also lies under the letters, so a translucent text colour lets it show
            // through.
            if (outline > 0.0f && d - outline < 0.5f)
                Blend(x, y, outlineColor, std::clamp(0.5f - (d - outline), 0.0f, 1.0f));
            if (d < 0.5f) Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

}  // namespace engine
