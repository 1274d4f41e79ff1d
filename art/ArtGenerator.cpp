/*
 * Turns descriptions into registered sprites whose pixels are produced later. Each sprite gets its
 * name, size and pivot at once, and a callback that delivers the pixels when they are wanted.
 * Without a cache file each callback paints its own image. With one, the callbacks share a single
 * object that reads or paints the whole set on the first call and then gives out images by index.
 */
#include "art/ArtGenerator.h"

#include <algorithm>

#include "art/ArtCache.h"
#include "art/FigurePainter.h"
#include "art/InterfacePainter.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace art {

using engine::PixelCanvas;
using engine::Sprite;
using engine::SpriteLibrary;

namespace {

// The images of one registration with a cache file: read or painted together at the first read of
// any of them, then handed out one by one.
class CachedArt {
public:
    CachedArt(std::vector<ArtDescription> descriptions, std::filesystem::path file)
        : descriptions_(std::move(descriptions)), file_(std::move(file)) {}

    // The image is moved out, not copied, so the set shrinks as the sprites take their share, and
    // an index yields its pixels once.
    std::vector<uint8_t> Take(size_t index) {
        if (!loaded_) Load();
        return std::move(images_[index]);
    }

private:
    void Load() {
        // Loading happens once: both ways below fill images_, even when the file cannot be
        // written.
        loaded_ = true;
        const uint64_t key = ArtCacheKey(descriptions_);
        std::string unusable;
        if (auto images = ReadArtCache(file_, key, descriptions_, &unusable)) {
            images_ = std::move(*images);
            return;
        }
        // Painted in the order of the descriptions, since both the sprites' indices and the file
        // rely on it.
        images_.reserve(descriptions_.size());
        for (const ArtDescription& d : descriptions_) images_.push_back(ArtGenerator::Paint(d));
        // One line whatever happened: the game goes on with the painted art either way.
        const std::string was = unusable.empty() ? "" : " (the old cache: " + unusable + ")";
        // A failed write costs nothing now, as the images are already in memory.
        std::string failure;
        if (WriteArtCache(file_, key, descriptions_, images_, &failure))
            engine::Debug::Log("Generated art: painted and kept in " + file_.string() + was);
        else
            engine::Debug::LogWarning("Generated art: painted, but cannot keep it in " + file_.string() +
                                      " (" + failure + ")" + was);
    }

    std::vector<ArtDescription> descriptions_;
    std::filesystem::path file_;
    bool loaded_ = false;
    // One entry per description, at the same index; empty until Load has run.
    ArtImages images_;
};

}  // namespace

std::vector<uint8_t> ArtGenerator::Paint(const ArtDescription& desc) {
    PixelCanvas c(desc.width, desc.height);
    // Without a default case, a compiler can warn when a new kind has no painter here.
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
        // Coins and icons share one painter, told apart by the flag.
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
    // Raised to at least one pixel each way, the same rule the cache applies to its size table.
    auto sprite = std::make_shared<Sprite>(desc.name, std::max(1, desc.width), std::max(1, desc.height),
                                           desc.pixelsPerUnit, desc.pivot);
    // Painted when first read: headless, nothing reads the pixels, only the size and pivot.
    sprite->SetPixelSource([desc] { return Paint(desc); });
    // Only figures and bosses with a label have such a rectangle; other sprites are left without
    // one.
    if (const auto upright = UprightLabelRect(desc)) sprite->SetUprightRect(*upright);
    return sprite;
}

int ArtGenerator::RegisterAll(const std::vector<ArtDescription>& descriptions) {
    for (const ArtDescription& s : descriptions) SpriteLibrary::Register(Make(s));
    return static_cast<int>(descriptions.size());
}

int ArtGenerator::RegisterAll(const std::vector<ArtDescription>& descriptions,
                              const std::filesystem::path& cacheFile) {
    if (cacheFile.empty()) return RegisterAll(descriptions);
    // Owned jointly by the callbacks below, so it outlives this call and goes away with the last
    // of them.
    auto art = std::make_shared<CachedArt>(descriptions, cacheFile);
    for (size_t i = 0; i < descriptions.size(); ++i) {
        auto sprite = Make(descriptions[i]);
        // Replaces the source Make has just set, which would paint this one image and bypass the
        // cache. The index must match the copy of the descriptions held in art.
        sprite->SetPixelSource([art, i] { return art->Take(i); });
        SpriteLibrary::Register(std::move(sprite));
    }
    return static_cast<int>(descriptions.size());
}

}  // namespace art
