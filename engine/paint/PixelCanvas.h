#pragma once
// A small software painter for generated art: shapes given as signed distance functions (negative
// inside) are filled with anti-aliased edges and blended over what is there. Pixel coordinates
// run from the top-left corner, y down, in the pixels' centres at +0.5. The fills take any callable
// as the shape, called directly for each pixel (no std::function in the pixel loop).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {

struct BitmapGlyph;
using Sdf = std::function<float(glm::vec2)>;

namespace sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);  // approximate, good for edges
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
// Any simple polygon (convex or not).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outer, float inner, int tips,
                                  float rotation = 0.0f);
std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float rotation = 0.0f);
}  // namespace sdf

class PixelCanvas {
public:
    PixelCanvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills where the distance is negative; `grow` widens the shape by that many pixels (outlines).
    template <class Shape>
    void Fill(const Shape& shape, const Color& color, float grow = 0.0f) {
        FillBox(shape, color, grow, 0, 0, width_, height_);
    }
    // As Fill, touching only the pixels of the box [x0, x1) x [y0, y1): cheap for small shapes.
    template <class Shape>
    void FillWithin(const Shape& shape, const Color& color, glm::vec2 lo, glm::vec2 hi, float grow = 0.0f) {
        const float margin = grow + 1.0f;
        FillBox(shape, color, grow, static_cast<int>(std::floor(lo.x - margin)),
                static_cast<int>(std::floor(lo.y - margin)), static_cast<int>(std::ceil(hi.x + margin)),
                static_cast<int>(std::ceil(hi.y + margin)));
    }
    // A polygon or a circle, touching only the box around it (their distances are exact, so
    // nothing outside the box would be painted anyway).
    void FillPolygon(const std::vector<glm::vec2>& points, const Color& color, float grow = 0.0f);
    void FillCircle(glm::vec2 centre, float radius, const Color& color, float grow = 0.0f);
    // As Fill, the colour running from `top` at the shape's top row to `bottom` at its bottom row.
    template <class Shape>
    void FillGradient(const Shape& shape, const Color& top, const Color& bottom, float topY, float bottomY) {
        FillGradientBox(shape, top, bottom, topY, bottomY, 0, 0, width_, height_);
    }
    // As FillGradient, within the box of an exact distance (as FillWithin).
    template <class Shape>
    void FillGradientWithin(const Shape& shape, const Color& top, const Color& bottom, float topY,
                            float bottomY, glm::vec2 lo, glm::vec2 hi) {
        FillGradientBox(shape, top, bottom, topY, bottomY, static_cast<int>(std::floor(lo.x - 1.0f)),
                        static_cast<int>(std::floor(lo.y - 1.0f)), static_cast<int>(std::ceil(hi.x + 1.0f)),
                        static_cast<int>(std::ceil(hi.y + 1.0f)));
    }
    // A band of `width` pixels along the shape's edge.
    template <class Shape>
    void Stroke(const Shape& shape, float width, const Color& color) {
        Fill([&](glm::vec2 p) { return std::fabs(shape(p)) - width * 0.5f; }, color);
    }
    // As Stroke, for an exact distance whose shape lies within [lo, hi].
    template <class Shape>
    void StrokeWithin(const Shape& shape, float width, const Color& color, glm::vec2 lo, glm::vec2 hi) {
        const glm::vec2 band(width * 0.5f);
        FillWithin([&](glm::vec2 p) { return std::fabs(shape(p)) - width * 0.5f; }, color, lo - band,
                   hi + band);
    }

    // Text of the bitmap font centred on `centre`, `height` pixels tall, with an outline of
    // `outline` pixels (0 for none).
    void Text(const std::string& text, glm::vec2 centre, float height, const Color& color,
              float outline = 0.0f, const Color& outlineColor = Color::black());
    // Width in pixels of the text at that height.
    static float TextWidth(const std::string& text, float height);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t> TakePixels() { return std::move(pixels_); }
    Color At(int x, int y) const;

private:
    void Blend(int x, int y, const Color& c, float coverage);
    template <class Shape>
    void FillBox(const Shape& shape, const Color& color, float grow, int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float d =
                    shape(glm::vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) - grow;
                if (d < 0.5f) Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }
    template <class Shape>
    void FillGradientBox(const Shape& shape, const Color& top, const Color& bottom, float topY, float bottomY,
                         int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
        const float span = std::max(1.0f, bottomY - topY);
        for (int y = y0; y < y1; ++y) {
            const Color c = Lerp(top, bottom, (static_cast<float>(y) + 0.5f - topY) / span);
            for (int x = x0; x < x1; ++x) {
                const float d = shape(glm::vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                if (d < 0.5f) Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        }
    }
    static float TextDistance(const std::vector<const BitmapGlyph*>& text, glm::vec2 p, glm::vec2 origin,
                              float cell);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

// Hue in degrees, saturation and value in 0..1.
Color HsvColor(float hue, float saturation, float value, float alpha = 1.0f);
Color Mix(const Color& a, const Color& b, float t);

}  // namespace engine
