#pragma once
// Shared strokes of the game's painters: shading, the ink outline, star marks, the festive hat and
// the ground shadow.
#include <glm/vec2.hpp>

#include "engine/paint/PixelCanvas.h"
#include "engine/render/Color.h"

namespace art {

using engine::Color;
using engine::PixelCanvas;

inline const Color kOutline{0.08f, 0.07f, 0.1f, 1.0f};

Color Darker(const Color& c, float k);
Color Lighter(const Color& c, float k);
void Stars(PixelCanvas& c, int count, glm::vec2 first, float radius, float step, const Color& colour);
void Hat(PixelCanvas& c, glm::vec2 tip, glm::vec2 brimCentre, float brimHalf);
// A soft shadow on the ground under a standing unit.
void Shadow(PixelCanvas& c, glm::vec2 centre, glm::vec2 radii);

}  // namespace art
