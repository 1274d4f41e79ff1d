#pragma once
// One thing a backend draws: a sprite, a flat quad, a line strip, a mesh or skeleton placeholder,
// or a run of text. World renderers and interface widgets produce the same items, so one sorted
// list decides what covers what.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"

namespace engine {

enum class DrawKind { Sprite, Quad, Line, Mesh, Skeleton, Text };

// One level of the sort: a sorting group, or the renderer itself (group 0).
struct SortLevel {
    int layerValue = 0;  // SortingLayer::GetLayerValueFromID
    int order = 0;
    uint64_t group = 0;  // creation index of the sorting group; keeps each group's items together
    friend bool operator==(const SortLevel&, const SortLevel&) = default;
};

struct TextRun {
    std::string content;
    std::string font;
    float fontSize = 0.0f;
    int alignment = 0;  // 0..8: upper-left, upper-centre, ... lower-right
    bool richText = false;
};

struct DrawItem {
    static constexpr int kOverlay = -1;

    DrawKind kind = DrawKind::Quad;
    // Camera view of the frame that draws it (index into FrameInfo::views), or kOverlay: drawn after
    // every camera, in screen pixels.
    int view = 0;
    bool screenSpace = false;  // positions in pixels from the bottom-left instead of world units

    // Corners: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec3, 4> quad{};
    // Line strip (Line), in the same space as quad.
    std::vector<glm::vec3> points;
    float startWidth = 0.0f;
    float endWidth = 0.0f;
    glm::mat4 world{1.0f};  // Mesh and Skeleton: object-to-world

    Color color;
    Color endColor;  // Line: colour at the last point
    std::string sprite;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised sub-rectangle of the sprite (x, y, w, h)
    bool flipX = false;
    bool flipY = false;
    std::string mesh;  // Mesh and Skeleton name
    std::optional<TextRun> text;

    // Sorting: a submitter sets the layer and order (and may give a full path for nested groups);
    // an empty path is built from sortingLayerID and sortingOrder.
    int sortingLayerID = 0;
    int sortingOrder = 0;
    std::vector<SortLevel> sortPath;
    uint64_t sequence = 0;  // tie-break after the path: creation index of the source or draw index

    // Who made it, for tests and debugging.
    int sourceInstanceId = 0;
    std::string sourceName;
};

}  // namespace engine
