/*
 * Paints sprites from descriptions by filling distance shapes, with no image files. RegisterAll
 * runs Make for each description, Make takes its pixels from Paint, and Paint picks one painter by
 * kind. The painters work back to front on a single canvas, so later shapes cover earlier ones and
 * the order of calls matters. Positions are fractions of the width and height with y growing
 * downwards, so a picture scales with the requested size, while most outline widths are fixed.
 */
#include "engine/window/ArtGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"
#include "engine/window/PixelCanvas.h"

namespace engine {
namespace {

Color Darker(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Lighter(const Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

const Color kOutline{0.08f, 0.07f, 0.1f, 1.0f};

// The point first is the centre of the leftmost star, so callers work out the row's start
// themselves. Each star is finished, outline and fill, before the next, so where they touch the
// right one lies on top.
void Stars(PixelCanvas& c, int count, glm::vec2 first, float radius, float step, const Color& colour) {
    for (int i = 0; i < count; ++i) {
        const auto pts =
            sdf::StarPoints(first + glm::vec2(step * static_cast<float>(i), 0.0f), radius, radius * 0.45f, 5);
        c.Fill([&](glm::vec2 p) { return sdf::Polygon(p, pts); }, kOutline, 1.5f);
        c.Fill([&](glm::vec2 p) { return sdf::Polygon(p, pts); }, colour);
    }
}

void Hat(PixelCanvas& c, glm::vec2 tip, glm::vec2 brimCentre, float brimHalf) {
    const std::vector<glm::vec2> cone = {tip, brimCentre + glm::vec2(brimHalf, 0),
                                         brimCentre - glm::vec2(brimHalf, 0)};
    c.Fill([&](glm::vec2 p) { return sdf::Polygon(p, cone); }, kOutline, 1.5f);
    c.Fill([&](glm::vec2 p) { return sdf::Polygon(p, cone); }, {0.85f, 0.1f, 0.12f, 1});
    // The brim is drawn after the cone to hide its lower edge and is slightly wider, so it sticks
    // out on both sides. The ball comes last and covers the tip.
    c.Fill(
        [&](glm::vec2 p) {
            return sdf::RoundedBox(p, brimCentre, {brimHalf * 1.05f, brimHalf * 0.18f}, 4);
        },
        Color::white());
    c.Fill([&](glm::vec2 p) { return sdf::Circle(p, tip, brimHalf * 0.2f); }, Color::white());
}

// A soft shadow on the ground under a standing unit.
void Shadow(PixelCanvas& c, glm::vec2 centre, glm::vec2 radii) {
    c.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, centre, radii); }, {0, 0, 0, 0.35f});
}

// The head is painted after the torso and weapon because it overlaps the body: on a 100 by 100
// canvas it reaches down to y = 50, while the torso starts at 38 or 42. Texts and stars come last
// to stay readable.
void PaintFigure(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 body(w * 0.5f, h * 0.62f), head(w * 0.5f, h * 0.3f);
    const float headR = w * 0.2f;
    if (s.shadow) Shadow(c, {w * 0.5f, h * 0.93f}, {w * 0.32f, h * 0.04f});
    auto torso = [&](glm::vec2 p) {
        return s.variant == 1 ? sdf::Polygon(p, {{w * 0.28f, h * 0.9f},
                                                 {w * 0.72f, h * 0.9f},
                                                 {w * 0.62f, h * 0.42f},
                                                 {w * 0.38f, h * 0.42f}})
                              : sdf::RoundedBox(p, body, {w * 0.28f, h * 0.24f}, w * 0.08f);
    };
    // The outline is the same shape filled first with a margin, so only its rim remains once the
    // gradient covers it. Swapping the two calls would hide the gradient.
    c.Fill(torso, kOutline, 2.5f);
    c.FillGradient(torso, Lighter(s.base, 0.2f), Darker(s.base, 0.7f), h * 0.4f, h * 0.9f);
    if (s.variant == 1) {
        // Ranged: a glowing orb held up at the side.
        const glm::vec2 orb(w * 0.83f, h * 0.45f);
        c.Fill([&](glm::vec2 p) { return sdf::Circle(p, orb, w * 0.1f); }, kOutline, 2.0f);
        c.Fill([&](glm::vec2 p) { return sdf::Circle(p, orb, w * 0.1f); }, Lighter(s.accent, 0.3f));
    } else {
        // Melee: a blade along the side.
        auto blade = [&](glm::vec2 p) {
            return sdf::RoundedBox(p, {w * 0.86f, h * 0.5f}, {w * 0.035f, h * 0.26f}, 3);
        };
        c.Fill(blade, kOutline, 2.0f);
        c.Fill(blade, {0.85f, 0.88f, 0.92f, 1});
    }
    auto headShape = [&](glm::vec2 p) { return sdf::Circle(p, head, headR); };
    c.Fill(headShape, kOutline, 2.5f);
    c.Fill(headShape, {0.98f, 0.85f, 0.7f, 1});
    c.Fill([&](glm::vec2 p) { return sdf::Circle(p, head + glm::vec2(-headR * 0.4f, 0), headR * 0.12f); },
           kOutline);
    c.Fill([&](glm::vec2 p) { return sdf::Circle(p, head + glm::vec2(headR * 0.4f, 0), headR * 0.12f); },
           kOutline);
    // Subtracting a negative x moves the tip to the right, so the hat leans. On a 100 by 150
    // canvas the head is at (50, 45) with radius 20, which puts the tip at (56, 7) and the brim's
    // centre at (50, 29).
    if (s.hat)
        Hat(c, head - glm::vec2(-headR * 0.3f, headR * 1.9f), head - glm::vec2(0, headR * 0.8f),
            headR * 0.95f);
    c.Text(s.label, body + glm::vec2(0, h * 0.02f), h * 0.2f, s.ink, 2.0f, kOutline);
    // Starts half the row's length left of the middle to centre it: three stars stand at 0.36, 0.5
    // and 0.64 of the width. The step is twice the radius, so neighbouring tips just meet.
    if (s.stars > 0)
        Stars(c, s.stars, {w * 0.5f - static_cast<float>(s.stars - 1) * w * 0.07f, h * 0.06f}, w * 0.07f,
              w * 0.14f, s.accent);
    if (!s.subLabel.empty())
        c.Text(s.subLabel, {w * 0.16f, h * 0.88f}, h * 0.1f, Color::white(), 2.0f, kOutline);
}

void PaintBoss(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    if (s.shadow) Shadow(c, {w * 0.5f, h * 0.94f}, {w * 0.42f, h * 0.04f});
    const std::vector<glm::vec2> earL = {
        {w * 0.14f, h * 0.08f}, {w * 0.4f, h * 0.28f}, {w * 0.16f, h * 0.4f}};
    const std::vector<glm::vec2> earR = {
        {w * 0.86f, h * 0.08f}, {w * 0.6f, h * 0.28f}, {w * 0.84f, h * 0.4f}};
    auto body = [&](glm::vec2 p) {
        // The smallest of several distances is the distance to their union. Belly, head and ears
        // therefore share one outline with no seams between them, and one gradient runs over all
        // of them.
        return std::min({sdf::Ellipse(p, {w * 0.5f, h * 0.62f}, {w * 0.42f, h * 0.32f}),
                         sdf::Circle(p, {w * 0.5f, h * 0.36f}, w * 0.3f), sdf::Polygon(p, earL),
                         sdf::Polygon(p, earR)});
    };
    c.Fill(body, kOutline, 3.0f);
    c.FillGradient(body, Lighter(s.base, 0.25f), Darker(s.base, 0.6f), h * 0.08f, h * 0.94f);
    // Mirrors the eye about the middle. The narrow pupil is painted after the wide iris and would
    // vanish under it otherwise.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye(w * 0.5f + side * w * 0.12f, h * 0.34f);
        c.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, eye, {w * 0.06f, h * 0.045f}); }, s.accent);
        c.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, eye, {w * 0.015f, h * 0.04f}); }, kOutline);
    }
    c.Text(s.label, {w * 0.5f, h * 0.66f}, h * 0.16f, s.ink, 2.0f, kOutline);
}

void PaintBadge(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f), half(w * 0.44f, h * 0.44f);
    auto tile = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half, w * 0.14f); };
    c.Fill(tile, kOutline, 3.0f);
    c.FillGradient(tile, Lighter(s.base, 0.3f), Darker(s.base, 0.65f), h * 0.06f, h * 0.94f);
    // A faint line inside the edge: the box is smaller by 0.04 of the width on each side, and its
    // corner radius shrinks too, so that the line follows the tile's corners.
    c.Stroke([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half - glm::vec2(w * 0.04f), w * 0.11f); },
             2.0f, {1, 1, 1, 0.35f});
    c.Text(s.label, centre + glm::vec2(0, h * 0.04f), h * 0.45f, s.ink, 3.0f, kOutline);
    // Keeps the last star at 0.8 of the width and grows the row to the left: two stars stand at
    // 0.67 and 0.8. The step is smaller than a star's width, so they overlap.
    if (s.stars > 0)
        Stars(c, s.stars, {w * 0.8f - static_cast<float>(s.stars - 1) * w * 0.13f, h * 0.2f}, w * 0.1f,
              w * 0.13f, s.accent);
    if (!s.subLabel.empty())
        c.Text(s.subLabel, {w * 0.24f, h * 0.82f}, h * 0.14f, Color::white(), 2.0f, kOutline);
    // Drawn last because the hat sits over the tile's upper left corner.
    if (s.hat) Hat(c, {w * 0.16f, h * 0.02f}, {w * 0.28f, h * 0.2f}, w * 0.16f);
}

void PaintTile(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    auto tile = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, {w * 0.47f, h * 0.47f}, w * 0.1f); };
    // The rim is a darker shade of the tile's own colour, not the common outline. The half size of
    // 0.47 leaves a margin of 3 pixels on each side of a 100 pixel tile, which gives the rim room.
    c.Fill(tile, Darker(s.base, 0.55f), 1.0f);
    c.FillGradient(tile, Lighter(s.base, 0.15f), Darker(s.base, 0.85f), 0, h);
    c.Stroke(
        [&](glm::vec2 p) {
            return sdf::RoundedBox(p, centre, {w * 0.4f, h * 0.4f}, w * 0.07f);
        },
        2.0f, {1, 1, 1, 0.18f});
    if (!s.label.empty()) c.Text(s.label, centre, h * 0.25f, s.ink);
}

void PaintHighlight(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    auto frame = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, {w * 0.44f, h * 0.44f}, w * 0.1f); };
    // A wide faint stroke under a narrow solid one reads as a glow. The last fill is only a light
    // tint, so whatever lies beneath the highlight stays visible.
    c.Stroke(frame, w * 0.1f, s.base.WithAlpha(0.35f));
    c.Stroke(frame, w * 0.04f, s.base);
    c.Fill(frame, s.base.WithAlpha(0.15f));
}

void PaintBurst(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    // Variants from 0 up give 6 to 10 tips, and the count repeats every five. Variants 1 and 6
    // both have 7 tips but still differ, because the last argument of the star points also grows
    // with the variant, from 0.3 to 1.8.
    const int tips = 6 + s.variant % 5;
    const auto outer =
        sdf::StarPoints(centre, w * 0.48f, w * 0.2f, tips, 0.3f * static_cast<float>(s.variant));
    const auto inner =
        sdf::StarPoints(centre, w * 0.3f, w * 0.14f, tips, 0.3f * static_cast<float>(s.variant) + 0.4f);
    c.Fill([&](glm::vec2 p) { return sdf::Circle(p, centre, w * 0.46f); }, s.base.WithAlpha(0.25f));
    c.Fill([&](glm::vec2 p) { return sdf::Polygon(p, outer); }, s.base);
    c.Fill([&](glm::vec2 p) { return sdf::Polygon(p, inner); }, s.accent);
    c.Fill([&](glm::vec2 p) { return sdf::Circle(p, centre, w * 0.1f); }, Color::white());
    if (!s.label.empty()) c.Text(s.label, centre, h * 0.16f, s.ink, 1.5f, kOutline);
}

void PaintProjectile(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    c.Fill(
        [&](glm::vec2 p) {
            // A corner radius equal to the half width turns the box into a capsule when the canvas
            // is at least as tall as it is wide: on 50 by 100, half the width is 23 and the ends
            // are half circles of that radius.
            return sdf::RoundedBox(p, centre, {w * 0.46f, h * 0.46f}, w * 0.46f);
        },
        s.base.WithAlpha(0.3f));
    auto core = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, {w * 0.3f, h * 0.4f}, w * 0.3f); };
    c.Fill(core, Darker(s.base, 0.5f), 1.5f);
    // Runs from the lightened accent at the top to the base colour at the bottom, so the upper end
    // is the bright one.
    c.FillGradient(core, Lighter(s.accent, 0.5f), s.base, h * 0.1f, h * 0.9f);
}

void PaintRound(PixelCanvas& c, const ArtDescription& s, bool coin) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    // The shorter side sets the radius so that the disc stays round and fits: 100 by 60 gives
    // 26.4.
    const float r = std::min(w, h) * 0.44f;
    c.Fill([&](glm::vec2 p) { return sdf::Circle(p, centre, r); }, kOutline, 3.0f);
    c.FillGradient([&](glm::vec2 p) { return sdf::Circle(p, centre, r); }, Lighter(s.base, 0.35f),
                   Darker(s.base, 0.7f), centre.y - r, centre.y + r);
    if (coin)
        c.Stroke([&](glm::vec2 p) { return sdf::Circle(p, centre, r * 0.78f); }, 3.0f, Darker(s.base, 0.6f));
    // Longer labels get smaller text to stay inside the disc: at a height of 100, one character is
    // 50 high, two are 36 and longer ones 26.
    const float size = s.label.size() <= 1 ? 0.5f : s.label.size() == 2 ? 0.36f : 0.26f;
    c.Text(s.label, centre, h * size, s.ink, 2.5f, kOutline);
}

void PaintButton(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f), half(w * 0.47f, h * 0.42f);
    // A darker lip under the face makes it read as pressable.
    c.Fill([&](glm::vec2 p) { return sdf::RoundedBox(p, centre + glm::vec2(0, h * 0.04f), half, h * 0.3f); },
           Darker(s.base, 0.45f), 1.5f);
    // The face moves up by 0.02 of the height and the lip down by 0.04, so on a 100 pixel button 6
    // pixels of lip show below. The label uses the face's shift and must change together with it.
    auto face = [&](glm::vec2 p) {
        return sdf::RoundedBox(p, centre - glm::vec2(0, h * 0.02f), half, h * 0.3f);
    };
    c.FillGradient(face, Lighter(s.base, 0.35f), Darker(s.base, 0.85f), centre.y - half.y, centre.y + half.y);
    c.Text(s.label, centre - glm::vec2(0, h * 0.02f), h * 0.36f, s.ink, 2.0f, Darker(s.base, 0.35f));
}

void PaintPanel(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f), half(w * 0.48f, h * 0.48f);
    // Taken from the shorter side, so a long thin panel does not get corners larger than it can
    // hold.
    const float radius = std::min(w, h) * 0.2f;
    c.Fill([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half, radius); }, Darker(s.base, 0.5f));
    // The smaller inner box leaves a border of the darker colour, 3 pixels wide whatever the
    // panel's size.
    c.Fill([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half - glm::vec2(3.0f), radius - 2); },
           s.base);
    if (!s.label.empty()) c.Text(s.label, centre, h * 0.3f, s.ink);
}

}  // namespace

std::vector<uint8_t> ArtGenerator::Paint(const ArtDescription& desc) {
    PixelCanvas c(desc.width, desc.height);
    // There is no default case: a kind that is not listed leaves the canvas as it was constructed.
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
    }
    // Takes the pixels out of the canvas, so this must be its last use.
    return c.TakePixels();
}

std::shared_ptr<Sprite> ArtGenerator::Make(const ArtDescription& desc) {
    auto sprite = std::make_shared<Sprite>(desc.name, std::max(1, desc.width), std::max(1, desc.height),
                                           desc.pixelsPerUnit, desc.pivot);
    sprite->SetPixels(Paint(desc));
    return sprite;
}

int ArtGenerator::RegisterAll(const std::vector<ArtDescription>& descriptions) {
    for (const ArtDescription& s : descriptions) SpriteLibrary::Register(Make(s));
    // Counts the descriptions, not distinct names: two with the same name count as two.
    return static_cast<int>(descriptions.size());
}

}  // namespace engine
