#pragma once
// The arithmetic of drawing a DrawItem with triangles: where its points land in window pixels
// (top-left origin, as SDL counts), which part of its texture each corner shows, and how a line
// strip with a width becomes a triangle list. Kept apart from SDL so it is tested without a window.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/CameraMath.h"
#include "engine/render/Color.h"

namespace engine {

struct DrawItem;

struct ScreenVertex {
    glm::vec2 position{0.0f};  // window pixels, top-left origin
    Color color;
    glm::vec2 uv{0.0f};  // texture coordinates, top-left origin
};

struct Triangles {
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// Where the points of one item land: through a camera, or as screen pixels (bottom-left origin).
class ItemProjector {
public:
    ItemProjector(int screenHeight, const CameraParams* camera)
        : screenHeight_(screenHeight), camera_(camera) {}

    // Nothing for a point behind a perspective camera.
    std::optional<glm::vec2> ToWindow(const glm::vec3& point, bool screenSpace) const;
    // Pixels covered by one world unit at the point (1 for screen-space items).
    float PixelsPerUnit(const glm::vec3& point, bool screenSpace) const;

private:
    int screenHeight_;
    const CameraParams* camera_;
};

// Texture coordinates of the quad corners (bottom-left, bottom-right, top-right, top-left) for a
// normalised sub-rectangle (x, y, w, h; bottom-left origin) with the flips applied.
std::array<glm::vec2, 4> CornerUVs(const glm::vec4& uvRect, bool flipX, bool flipY);

// A quad of four window points as two triangles. A quad whose last two corners coincide is a
// triangle (a radial fill slice): its texture coordinates follow its box inside uvRect instead.
void AppendQuad(const std::array<glm::vec2, 4>& corners, const glm::vec4& uvRect, bool flipX, bool flipY,
                const Color& color, Triangles& out);

// A strip through the points, one width (pixels) per point, the colour running from the first
// point to the last by length. Joins are mitred; the miter of a sharp turn is capped.
void AppendLineStrip(const std::vector<glm::vec2>& points, const std::vector<float>& widths,
                     const Color& startColor, const Color& endColor, Triangles& out);

// One quad of one colour whose edges run along the window's axes and whose texture is neither
// turned nor sheared: it can be drawn as a (mirrored) copy of a texture rectangle, which a software
// renderer does far faster than two triangles.
struct BlitQuad {
    glm::vec2 topLeft{0.0f};  // window pixels
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1 (top-left origin), u0 < u1 and v0 < v1
    bool flipH = false;
    bool flipV = false;
    Color color;
};
// Nothing when the triangles are not such a quad.
std::optional<BlitQuad> AsBlit(const Triangles& tris);

// Window points (top-left origin) of an item's quad; nothing when a corner is behind the camera.
std::optional<std::array<glm::vec2, 4>> ProjectQuad(const ItemProjector& projector, const DrawItem& item);

// Colour components in 0..255 for SDL.
struct Rgba8 {
    uint8_t r, g, b, a;
};
Rgba8 ToRgba8(const Color& c);

}  // namespace engine
