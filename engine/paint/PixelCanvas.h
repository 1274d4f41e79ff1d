#pragma once
// A small software painter for generated art: shapes given as signed distance functions (negative
// inside) are filled with anti-aliased edges and blended over what is there. Pixel coordinates
// run from the top-left corner, y down, in the pixels' centres at +0.5.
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
    void Fill(const Sdf& shape, const Color& color, float grow = 0.0f);
    // As Fill, touching only the pixels of the box [x0, x1) x [y0, y1): cheap for small shapes.
    void FillWithin(const Sdf& shape, const Color& color, glm::vec2 lo, glm::vec2 hi, float grow = 0.0f);
    // As Fill, the colour running from `top` at the shape's top row to `bottom` at its bottom row.
    void FillGradient(const Sdf& shape, const Color& top, const Color& bottom, float topY, float bottomY);
    // A band of `width` pixels along the shape's edge.
    void Stroke(const Sdf& shape, float width, const Color& color);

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
    void FillBox(const Sdf& shape, const Color& color, float grow, int x0, int y0, int x1, int y1);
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
