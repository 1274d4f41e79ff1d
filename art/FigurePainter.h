#pragma once
// The painters that know the game's people: heroes standing on the board, bosses and portrait badges.
#include "art/ArtGenerator.h"
#include "engine/paint/PixelCanvas.h"

namespace art {

void PaintFigure(engine::PixelCanvas& c, const ArtDescription& s);
void PaintBoss(engine::PixelCanvas& c, const ArtDescription& s);
void PaintBadge(engine::PixelCanvas& c, const ArtDescription& s);

}  // namespace art
