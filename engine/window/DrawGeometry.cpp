/*
 * Turns item geometry into window-space triangles. ItemProjector maps points to window pixels,
 * AppendQuad and AppendLineStrip add vertices and indices to a shared Triangles list, and AsBlit
 * inspects a finished list to see whether a plain rectangle copy can replace it. Positions and
 * texture coordinates come in with a bottom-left origin and leave with a top-left one, so y is
 * inverted once for each.
 */
#include "engine/window/DrawGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/DrawItem.h"

namespace engine {
namespace {

constexpr float kMaxMiter = 2.0f;  // a sharper join is capped rather than spiking out

// Unit vector a quarter turn from d, so (5, 0) gives (0, 1). A length under 1e-6 gives zero, which
// AppendLineStrip reads as a segment without direction.
glm::vec2 Perpendicular(glm::vec2 d) {
    const float len = glm::length(d);
    if (len < 1e-6f) return {0.0f, 0.0f};
    return glm::vec2(-d.y, d.x) / len;
}

}  // namespace

std::optional<glm::vec2> ItemProjector::ToWindow(const glm::vec3& point, bool screenSpace) const {
    glm::vec3 screen = point;
    if (!screenSpace && camera_) {
        screen = camera::WorldToScreenPoint(*camera_, point);
        // Depth matters to a perspective camera alone; an orthographic one still projects points
        // at or behind its plane.
        if (!camera_->orthographic && screen.z <= 0.0f) return std::nullopt;
    }
    // Screen y counts up from the bottom and window y down from the top: at height 600, y 100
    // becomes 500.
    return glm::vec2(screen.x, static_cast<float>(screenHeight_) - screen.y);
}

// Projects the point and a second one a step along the camera's up, then measures the gap on
// screen. A step along the view direction would be foreshortened instead.
float ItemProjector::PixelsPerUnit(const glm::vec3& point, bool screenSpace) const {
    if (screenSpace || !camera_) return 1.0f;
    const glm::vec3 a = camera::WorldToScreenPoint(*camera_, point);
    const glm::vec3 b = camera::WorldToScreenPoint(*camera_, point + camera::Up(*camera_));
    return glm::length(glm::vec2(b - a));
}

// Flips act on the full 0..1 range, not inside the rectangle: with x 0, width 0.25 and flipX, the
// left corners get u 1 and the right ones 0.75. The last inversion changes the origin, so together
// with flipY it leaves v as it was in uvRect.
std::array<glm::vec2, 4> CornerUVs(const glm::vec4& uvRect, bool flipX, bool flipY) {
    const float x0 = uvRect.x, x1 = uvRect.x + uvRect.z;
    const float y0 = uvRect.y, y1 = uvRect.y + uvRect.w;
    std::array<glm::vec2, 4> uv = {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1),
                                   glm::vec2(x0, y1)};
    for (glm::vec2& c : uv) {
        // A flip mirrors the whole image, so a part of it shows the mirrored part.
        if (flipX) c.x = 1.0f - c.x;
        if (flipY) c.y = 1.0f - c.y;
        c.y = 1.0f - c.y;  // textures count rows from the top
    }
    return uv;
}

void AppendQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& uvRect, bool flipX, bool flipY,
                const Color& color, Triangles& out) {
    std::array<glm::vec2, 4> uv;
    const bool triangle = glm::length(corners[2] - corners[3]) < 1e-4f;
    // With CornerUVs the two coinciding corners would get different u values. Here each corner is
    // placed by its position in the bounding box: halfway across a box with uvRect x 0 and width 1
    // gives u 0.5.
    if (triangle) {
        glm::vec2 lo = corners[0], hi = corners[0];
        for (const glm::vec2& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        // The floor avoids dividing by zero when the slice has no width or height.
        const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
        for (size_t i = 0; i < 4; ++i) {
            // Window y grows downwards; the box's bottom edge is the sub-rectangle's y.
            glm::vec2 c(uvRect.x + (corners[i].x - lo.x) / span.x * uvRect.z,
                        uvRect.y + (hi.y - corners[i].y) / span.y * uvRect.w);
            if (flipX) c.x = 1.0f - c.x;
            if (flipY) c.y = 1.0f - c.y;
            uv[i] = {c.x, 1.0f - c.y};
        }
    } else {
        uv = CornerUVs(uvRect, flipX, flipY);
    }
    const int base = static_cast<int>(out.vertices.size());
    for (size_t i = 0; i < 4; ++i) out.vertices.push_back({corners[i], color, uv[i]});
    // Both triangles share the diagonal 0-2. When corners 2 and 3 coincide, the second has no
    // area. AsBlit looks for this exact order.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i : quad) out.indices.push_back(base + i);
}

namespace {

bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-3f;
}

}  // namespace

std::optional<BlitQuad> AsBlit(const Triangles& tris) {
    if (tris.vertices.size() != 4 || tris.indices.size() != 6) return std::nullopt;
    // Matches a list holding one AppendQuad result starting at vertex 0. A two-point line strip
    // also has four vertices and six indices, but its order 0, 1, 3, 0, 3, 2 is turned down.
    const int expected[6] = {0, 1, 2, 0, 2, 3};
    for (size_t i = 0; i < 6; ++i)
        if (tris.indices[i] != expected[i]) return std::nullopt;
    const ScreenVertex* v = tris.vertices.data();
    for (size_t i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return std::nullopt;
    // Edge 0-1 and 3-2 horizontal, 0-3 and 1-2 vertical, on screen and in the texture alike.
    auto aligned = [&](auto get) {
        const glm::vec2 a = get(v[0]), b = get(v[1]), c = get(v[2]), d = get(v[3]);
        return Near(a.y, b.y) && Near(d.y, c.y) && Near(a.x, d.x) && Near(b.x, c.x);
    };
    if (!aligned([](const ScreenVertex& s) { return s.position; }) ||
        !aligned([](const ScreenVertex& s) { return s.uv; }))
        return std::nullopt;
    BlitQuad q;
    // The quad itself may be mirrored, so u and v are read at the corners that end up left and top
    // on screen. If corner 0 lies on the right with u 1 and corner 1 on the left with u 0, the two
    // mirrorings cancel and flipH stays false.
    const bool leftFirst = v[0].position.x <= v[1].position.x;
    const bool bottomFirst = v[0].position.y >= v[3].position.y;  // window y grows downwards
    const float uLeft = leftFirst ? v[0].uv.x : v[1].uv.x, uRight = leftFirst ? v[1].uv.x : v[0].uv.x;
    const float vTop = bottomFirst ? v[3].uv.y : v[0].uv.y, vBottom = bottomFirst ? v[0].uv.y : v[3].uv.y;
    q.topLeft = {std::min(v[0].position.x, v[1].position.x), std::min(v[0].position.y, v[3].position.y)};
    q.size = {std::abs(v[1].position.x - v[0].position.x), std::abs(v[0].position.y - v[3].position.y)};
    if (q.size.x <= 0.0f || q.size.y <= 0.0f) return std::nullopt;
    q.flipH = uLeft > uRight;
    q.flipV = vTop > vBottom;
    q.uv = {std::min(uLeft, uRight), std::min(vTop, vBottom), std::max(uLeft, uRight),
            std::max(vTop, vBottom)};
    q.color = v[0].color;
    return q;
}

void AppendLineStrip(const std::vector<glm::vec2>& points, const std::vector<float>& widths,
                     const Color& startColor, const Color& endColor, Triangles& out) {
    const size_t n = points.size();
    // Nothing is appended for fewer than two points or when the widths do not match them one to
    // one.
    if (n < 2 || widths.size() != n) return;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    const float total = along.back();

    const int base = static_cast<int>(out.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        // An end point has one neighbour, so it uses that segment for both directions and the
        // strip is cut square there.
        const glm::vec2 in = i > 0 ? points[i] - points[i - 1] : points[1] - points[0];
        const glm::vec2 outDir = i + 1 < n ? points[i + 1] - points[i] : in;
        glm::vec2 nIn = Perpendicular(in), nOut = Perpendicular(outDir);
        // A repeated point makes a segment of no length; the join then takes the direction of the
        // other side. If both sides are zero, the offset is zero too.
        if (nIn == glm::vec2(0.0f)) nIn = nOut;
        if (nOut == glm::vec2(0.0f)) nOut = nIn;
        glm::vec2 normal = nIn + nOut;
        float scale = 1.0f;
        if (glm::length(normal) < 1e-6f) {
            normal = nIn;  // the strip doubles back on itself
        } else {
            normal = glm::normalize(normal);
            const float cosHalf = glm::dot(normal, nIn);
            // Dividing by the cosine of half the turn keeps the width constant through the join. A
            // 90 degree turn gives 1 / 0.707 = 1.414, so width 10 is offset by 7.07 rather than 5.
            // The cap takes over from a turn of 120 degrees, where the cosine reaches 0.5.
            scale = cosHalf > 1.0f / kMaxMiter ? 1.0f / cosHalf : kMaxMiter;
        }
        // When all points coincide there is no length to divide by, so the index spreads the
        // colours instead.
        const float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const Color c = Lerp(startColor, endColor, t);
        const glm::vec2 offset = normal * (widths[i] * 0.5f * scale);
        out.vertices.push_back({points[i] + offset, c, {t, 0.0f}});
        out.vertices.push_back({points[i] - offset, c, {t, 1.0f}});
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = base + static_cast<int>(2 * i);
        // Point i owns vertices 2i and 2i + 1, one on either side. For i = 1 and base 0 this gives
        // 2, 3, 5 and 2, 5, 4.
        const int quad[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
        out.indices.insert(out.indices.end(), quad, quad + 6);
    }
}

std::optional<std::array<glm::vec2, 4>> ProjectQuad(const ItemProjector& projector, const DrawItem& item) {
    std::array<glm::vec2, 4> out;
    for (size_t i = 0; i < 4; ++i) {
        auto p = projector.ToWindow(item.quad[i], item.screenSpace);
        // One corner behind a perspective camera drops the whole quad; it is not clipped.
        if (!p) return std::nullopt;
        out[i] = *p;
    }
    return out;
}

Rgba8 ToRgba8(const Color& c) {
    // Clamping comes first because a value outside 0..1 would not fit the byte. 0.5 gives 127.5,
    // rounded to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace engine
