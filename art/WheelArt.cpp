#include "art/WheelArt.h"

#include <string>

#include "engine/paint/PixelCanvas.h"

namespace art {
namespace {

ArtDescription Art(std::string name, ArtKind kind, engine::Color base, int size = 128) {
    ArtDescription s;
    s.name = std::move(name);
    s.kind = kind;
    s.base = base;
    s.width = s.height = size;
    return s;
}

}  // namespace

std::vector<ArtDescription> WheelArtDescriptions() {
    std::vector<ArtDescription> out;
    // White so that each cell takes its own tint.
    out.push_back(Art(kWheelCell, ArtKind::Icon, engine::Color::white(), 160));
    out.push_back(Art(kWheelLight, ArtKind::Highlight, {1.0f, 0.95f, 0.45f}, 192));
    // A glowing capsule pointing up: the arrow rests at 12 o'clock.
    ArtDescription arrow = Art(kWheelArrow, ArtKind::Projectile, {0.95f, 0.3f, 0.25f});
    arrow.width = 64;
    arrow.height = 256;
    arrow.pivot = {0.5f, 0.0f};
    out.push_back(arrow);
    out.push_back(Art(kWheelHub, ArtKind::Icon, {0.95f, 0.75f, 0.2f}, 128));
    // Confetti, fireworks and the coin shower: bursts in their own colours.
    const char* bursts[] = {"fx_hoa_giay",   "fireworks_fx1", "fireworks_fx2", "fireworks_fx3",
                            "fireworks_fx4", "fireworks_fx5", "fx_coin"};
    float hue = 0.0f;
    for (const char* name : bursts) {
        ArtDescription s = Art(name, ArtKind::Burst, engine::HsvColor(hue, 0.75f, 0.95f, 0.9f), 192);
        s.accent = engine::HsvColor(hue + 40.0f, 0.35f, 1.0f);
        s.variant = static_cast<int>(hue / 50.0f);
        out.push_back(s);
        hue += 50.0f;
    }
    return out;
}

}  // namespace art
