#include "art/ArtGenerator.h"

#include <algorithm>

#include "art/FigurePainter.h"
#include "art/InterfacePainter.h"
#include "engine/render/SpriteLibrary.h"

namespace art {

using engine::PixelCanvas;
using engine::Sprite;
using engine::SpriteLibrary;

std::vector<uint8_t> ArtGenerator::Paint(const ArtDescription& desc) {
    PixelCanvas c(desc.width, desc.height);
    switch (desc.kind) {
        case ArtKind::Figure:
            PaintFigure(c, desc);
            break;
        case ArtKind::Boss:
            PaintBoss(c, desc);
            break;
        case ArtKind::Badge:
            PaintBadge(c, desc);
            break;
        case ArtKind::Tile:
            PaintTile(c, desc);
            break;
        case ArtKind::Highlight:
            PaintHighlight(c, desc);
            break;
        case ArtKind::Burst:
            PaintBurst(c, desc);
            break;
        case ArtKind::Projectile:
            PaintProjectile(c, desc);
            break;
        case ArtKind::Coin:
            PaintRound(c, desc, true);
            break;
        case ArtKind::Icon:
            PaintRound(c, desc, false);
            break;
        case ArtKind::Button:
            PaintButton(c, desc);
            break;
        case ArtKind::Panel:
            PaintPanel(c, desc);
            break;
        case ArtKind::Ring:
            PaintRing(c, desc);
            break;
        case ArtKind::Symbol:
            PaintSymbolAlone(c, desc);
            break;
    }
    return c.TakePixels();
}

std::shared_ptr<Sprite> ArtGenerator::Make(const ArtDescription& desc) {
    auto sprite = std::make_shared<Sprite>(desc.name, std::max(1, desc.width), std::max(1, desc.height),
                                           desc.pixelsPerUnit, desc.pivot);
    // Painted when first read: headless, nothing reads the pixels, only the size and pivot.
    sprite->SetPixelSource([desc] { return Paint(desc); });
    if (const auto upright = UprightLabelRect(desc)) sprite->SetUprightRect(*upright);
    return sprite;
}

int ArtGenerator::RegisterAll(const std::vector<ArtDescription>& descriptions) {
    for (const ArtDescription& s : descriptions) SpriteLibrary::Register(Make(s));
    return static_cast<int>(descriptions.size());
}

}  // namespace art
