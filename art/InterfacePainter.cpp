/*
 * Draws each board and interface image by stacking shapes on one canvas, back to front, so the
 * order of the calls decides what stays visible. Shapes are signed distances, negative inside, and
 * y grows downwards. Nearly all measures are fractions of the canvas size, so one painter serves
 * several image sizes; outline widths are mostly fixed pixels. The base colour of the description
 * gives the shades through Darker and Lighter, while symbols and labels go on last, in its ink.
 * The painters share no state but the canvas they are handed.
 */
#include "art/InterfacePainter.h"

#include <algorithm>

#include "art/PaintTools.h"
#include "art/SymbolPainter.h"

namespace art {

namespace sdf = engine::sdf;

// The half-size of 0.47 leaves a 3% margin on every side, about 4 pixels on a 128-pixel tile. The
// corner radius follows the width alone.
void PaintTile(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    const glm::vec2 half(w * 0.47f, h * 0.47f), inner(w * 0.4f, h * 0.4f);
    auto tile = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half, w * 0.1f); };
    // The dark pass comes first and is widened by a pixel, so that it still shows as a rim once
    // the gradient covers the same shape.
    c.FillWithin(tile, Darker(s.base, 0.55f), centre - half, centre + half, 1.0f);
    c.FillGradientWithin(tile, Lighter(s.base, 0.15f), Darker(s.base, 0.85f), 0, h, centre - half,
                         centre + half);
    c.StrokeWithin([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, inner, w * 0.07f); }, 2.0f,
                   {1, 1, 1, 0.18f}, centre - inner, centre + inner);
    if (!s.label.empty()) c.Text(s.label, centre, h * 0.25f, s.ink);
}

void PaintHighlight(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    auto frame = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, {w * 0.44f, h * 0.44f}, w * 0.1f); };
    // The wide faint stroke must lie under the narrow strong one: together they read as a glow
    // around a bright line. The last fill only tints the cell, leaving what is below it visible.
    c.Stroke(frame, w * 0.1f, s.base.WithAlpha(0.35f));
    c.Stroke(frame, w * 0.04f, s.base);
    c.Fill(frame, s.base.WithAlpha(0.15f));
}

void PaintBurst(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    // Variants 0 to 4 give 6 to 10 tips and variant 5 starts again at 6, but the turn keeps
    // growing by 0.3 a variant, so 0 and 5 still differ.
    const int tips = 6 + s.variant % 5;
    const auto outer =
        sdf::StarPoints(centre, w * 0.48f, w * 0.2f, tips, 0.3f * static_cast<float>(s.variant));
    const auto inner =
        sdf::StarPoints(centre, w * 0.3f, w * 0.14f, tips, 0.3f * static_cast<float>(s.variant) + 0.4f);
    c.FillCircle(centre, w * 0.46f, s.base.WithAlpha(0.25f));
    c.FillPolygon(outer, s.base);
    c.FillPolygon(inner, s.accent);
    c.FillCircle(centre, w * 0.1f, Color::white());
    if (!s.label.empty()) c.Text(s.label, centre, h * 0.16f, s.ink, 1.5f, kOutline);
}

void PaintProjectile(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    // The corner radius equals the half-width, which makes the ends full half circles: a capsule,
    // as long as the canvas is at least as tall as it is wide.
    c.Fill(
        [&](glm::vec2 p) {
            return sdf::RoundedBox(p, centre, {w * 0.46f, h * 0.46f}, w * 0.46f);
        },
        s.base.WithAlpha(0.3f));
    auto core = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, {w * 0.3f, h * 0.4f}, w * 0.3f); };
    c.Fill(core, Darker(s.base, 0.5f), 1.5f);
    // The gradient spans 0.1 to 0.9 of the height, exactly the length of the core, so the lightest
    // accent sits at the upper tip.
    c.FillGradient(core, Lighter(s.accent, 0.5f), s.base, h * 0.1f, h * 0.9f);
}

void PaintRound(PixelCanvas& c, const ArtDescription& s, bool coin) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    // The smaller side sets the radius, which keeps the disc round and inside a canvas that is not
    // square.
    const float r = std::min(w, h) * 0.44f;
    c.FillCircle(centre, r, kOutline, 3.0f);
    c.FillGradient([&](glm::vec2 p) { return sdf::Circle(p, centre, r); }, Lighter(s.base, 0.35f),
                   Darker(s.base, 0.7f), centre.y - r, centre.y + r);
    // The rim's floor of 2 pixels takes over below a radius of 25, where 8% would be too thin to
    // see. The star is filled twice, the darker and slightly larger pass first, to give it an
    // edge.
    if (coin) {
        // A raised rim, a star struck in the middle and a shine: it reads as a coin, not a letter.
        c.Stroke([&](glm::vec2 p) { return sdf::Circle(p, centre, r * 0.8f); }, std::max(2.0f, r * 0.08f),
                 Darker(s.base, 0.6f));
        const auto star = sdf::StarPoints(centre, r * 0.52f, r * 0.22f, 5);
        const glm::vec2 box(r * 0.55f);
        c.FillWithin([&](glm::vec2 p) { return sdf::Polygon(p, star); }, Darker(s.base, 0.7f), centre - box,
                     centre + box, 1.0f);
        c.FillWithin([&](glm::vec2 p) { return sdf::Polygon(p, star); }, Lighter(s.base, 0.35f), centre - box,
                     centre + box);
        const glm::vec2 shine = centre + glm::vec2(-r * 0.45f, -r * 0.5f);
        c.FillWithin(
            [&](glm::vec2 p) {
                return sdf::Ellipse(p, shine, {r * 0.16f, r * 0.09f});
            },
            {1, 1, 1, 0.7f}, shine - glm::vec2(r * 0.2f), shine + glm::vec2(r * 0.2f));
    }
    // A symbol wins over the label. Its box reaches 0.6 r from the centre, so even the corners, at
    // about 0.85 r, stay on the disc.
    if (!s.symbol.empty()) {
        PaintSymbol(c, s.symbol, centre, r * 1.2f, s.ink);
        return;
    }
    // Longer labels get smaller type to fit the disc: on a 128-pixel image "5" is 64 pixels high,
    // "10" about 46 and "250" about 33.
    const float size = s.label.size() <= 1 ? 0.5f : s.label.size() == 2 ? 0.36f : 0.26f;
    c.Text(s.label, centre, h * size, s.ink, 2.5f, kOutline);
}

void PaintButton(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f), half(w * 0.47f, h * 0.42f);
    // A darker lip under the face makes it read as pressable.
    const glm::vec2 lip = centre + glm::vec2(0, h * 0.04f), top = centre - glm::vec2(0, h * 0.02f);
    // The lip sits 0.04 h below the centre and the face 0.02 h above it, so 0.06 h of the lip
    // stays visible: 6 pixels on a button 100 high. The face has to be drawn second.
    c.FillWithin([&](glm::vec2 p) { return sdf::RoundedBox(p, lip, half, h * 0.3f); }, Darker(s.base, 0.45f),
                 lip - half, lip + half, 1.5f);
    auto face = [&](glm::vec2 p) { return sdf::RoundedBox(p, top, half, h * 0.3f); };
    c.FillGradientWithin(face, Lighter(s.base, 0.35f), Darker(s.base, 0.85f), centre.y - half.y,
                         centre.y + half.y, top - half, top + half);
    // The text is raised by the same 0.02 h as the face, to stay centred on it and not on the
    // canvas.
    c.Text(s.label, centre - glm::vec2(0, h * 0.02f), h * 0.36f, s.ink, 2.0f, Darker(s.base, 0.35f));
}

void PaintPanel(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f), half(w * 0.48f, h * 0.48f);
    const float radius = std::min(w, h) * 0.2f;
    const glm::vec2 inner = half - glm::vec2(3.0f);
    // The border is what the smaller body leaves uncovered: 3 pixels at any panel size.
    c.FillWithin([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half, radius); }, Darker(s.base, 0.5f),
                 centre - half, centre + half);
    c.FillWithin([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, inner, radius - 2); }, s.base,
                 centre - inner, centre + inner);
    if (!s.label.empty()) c.Text(s.label, centre, h * 0.3f, s.ink);
}

void PaintRing(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f), radii(w * 0.44f, h * 0.4f);
    auto ring = [&](glm::vec2 p) { return sdf::Ellipse(p, centre, radii); };
    c.Fill(ring, s.base.WithAlpha(0.3f));
    c.Stroke(ring, h * 0.16f, s.base);
}

void PaintSymbolAlone(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f);
    // PaintSymbol draws nothing when it returns false, so the label starts on an untouched canvas.
    // The factor 0.96 leaves 2% on each side for the outline, about 2.6 pixels of 128.
    if (PaintSymbol(c, s.symbol, centre, std::min(w, h) * 0.96f, s.ink)) return;
    c.Text(s.label, centre, h * 0.5f, s.ink, 2.5f, kOutline);
}

}  // namespace art
