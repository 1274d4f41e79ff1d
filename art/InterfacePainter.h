#pragma once
// The painters of the board and the interface: cells, highlights, effects, projectiles, coins,
// icons, buttons and panels.
#include "art/ArtGenerator.h"
#include "engine/paint/PixelCanvas.h"

namespace art {

void PaintTile(engine::PixelCanvas& c, const ArtDescription& s);
void PaintHighlight(engine::PixelCanvas& c, const ArtDescription& s);
void PaintBurst(engine::PixelCanvas& c, const ArtDescription& s);
void PaintProjectile(engine::PixelCanvas& c, const ArtDescription& s);
void PaintRound(engine::PixelCanvas& c, const ArtDescription& s, bool coin);
void PaintButton(engine::PixelCanvas& c, const ArtDescription& s);
void PaintPanel(engine::PixelCanvas& c, const ArtDescription& s);
void PaintRing(engine::PixelCanvas& c, const ArtDescription& s);
// The symbol over the whole image; the label when the symbol is unknown.
void PaintSymbolAlone(engine::PixelCanvas& c, const ArtDescription& s);

}  // namespace art
