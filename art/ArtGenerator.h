#pragma once
// Generated art: a described image is painted in memory and registered in the sprite library.
// The descriptions come from GameArt (which names exist and what they show); the painters know how
// each kind of image looks.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace art {

using engine::Color;
using engine::Sprite;

enum class ArtKind {
    Figure,      // a standing unit seen from the front, feet at the pivot; variant 0 melee, 1 ranged
    Boss,        // a large horned figure
    Badge,       // a portrait card: coloured tile, big label, star marks, small rank label
    Tile,        // a board cell
    Highlight,   // a glowing frame over a cell
    Burst,       // an effect: a spiky flash
    Projectile,  // a bullet: a glowing capsule pointing up
    Coin,        // a round coin with a label
    Icon,        // a round icon with a label
    Button,      // a rounded button with a label
    Panel,       // a rounded plain panel (popups, bars)
    Ring,        // a flat ring on the ground, seen at a slant (white, for a tint)
    Symbol,      // the symbol alone, filling the image, on a clear ground (the tutorial's hand)
};

struct ArtDescription {
    std::string name;
    ArtKind kind = ArtKind::Icon;
    int width = 128;
    int height = 128;
    float pixelsPerUnit = 128.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    Color base{0.5f, 0.5f, 0.5f, 1.0f};
    Color accent{1.0f, 0.85f, 0.2f, 1.0f};  // stars, trims
    Color ink = Color::white();             // labels
    std::string label;                      // a few characters of the bitmap font
    std::string subLabel;                   // small corner label (rank)
    int stars = 0;
    int variant = 0;
    int rank = 0;        // figures and bosses: place in the merge order (equipment, horns)
    std::string symbol;  // icons and coins: a picture instead of the label (see SymbolPainter)
    bool hat = false;    // a festive hat on figures and badges
    bool shadow = true;  // figures and bosses standing on the ground cast one
};

class ArtGenerator {
public:
    // RGBA8 pixels, rows from the top.
    static std::vector<uint8_t> Paint(const ArtDescription& desc);
    // The sprite paints its pixels when they are first read.
    static std::shared_ptr<Sprite> Make(const ArtDescription& desc);
    // Registers each description (replacing sprites of the same name); returns the count.
    static int RegisterAll(const std::vector<ArtDescription>& descriptions);
    // As RegisterAll, the pixels kept in the cache file (see ArtCache): the first read of any image
    // reads them all from it, or paints them all and writes the file when it holds other art.
    static int RegisterAll(const std::vector<ArtDescription>& descriptions,
                           const std::filesystem::path& cacheFile);
};

}  // namespace art
