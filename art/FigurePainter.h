#pragma once
// The painters that know the game's people: heroes standing on the board, bosses and portrait badges.
#include <optional>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "art/ArtGenerator.h"
#include "engine/paint/PixelCanvas.h"

namespace art {

void PaintFigure(engine::PixelCanvas& c, const ArtDescription& s);
void PaintBoss(engine::PixelCanvas& c, const ArtDescription& s);
void PaintBadge(engine::PixelCanvas& c, const ArtDescription& s);
// The label's part of a figure or boss image, as Sprite::SetUprightRect takes it: the body around
// it is symmetric, so a unit facing left still reads its label.
std::optional<glm::vec4> UprightLabelRect(const ArtDescription& s);

}  // namespace art
