#include "art/FigurePainter.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "art/PaintTools.h"

namespace art {

namespace sdf = engine::sdf;

namespace {

struct LabelPlace {
    glm::vec2 centre;
    float height = 0;
    float outline = 0;
};

// Where a figure or boss carries its label (pixels from the top-left).
LabelPlace LabelOf(const ArtDescription& s) {
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    if (s.kind == ArtKind::Boss) return {{w * 0.5f, h * 0.66f}, h * 0.16f, 2.0f};
    return {{w * 0.5f, h * 0.64f}, h * 0.2f, 2.0f};
}

}  // namespace

std::optional<glm::vec4> UprightLabelRect(const ArtDescription& s) {
    if ((s.kind != ArtKind::Figure && s.kind != ArtKind::Boss) || s.label.empty()) return std::nullopt;
    const LabelPlace l = LabelOf(s);
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The outline and the anti-aliased rim belong to the label too (as far as the canvas paints
    // a text's box), in whole pixels.
    const glm::vec2 half = glm::vec2(engine::PixelCanvas::TextWidth(s.label, l.height), l.height) * 0.5f +
                           glm::vec2(l.outline + 2.0f);
    const glm::vec2 lo = glm::max(glm::floor(l.centre - half), glm::vec2(0.0f));
    const glm::vec2 hi = glm::min(glm::ceil(l.centre + half) + glm::vec2(1.0f), glm::vec2(w, h));
    return glm::vec4(lo.x / w, 1.0f - hi.y / h, (hi.x - lo.x) / w, (hi.y - lo.y) / h);
}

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
    if (s.hat)
        Hat(c, head - glm::vec2(-headR * 0.3f, headR * 1.9f), head - glm::vec2(0, headR * 0.8f),
            headR * 0.95f);
    const LabelPlace label = LabelOf(s);
    c.Text(s.label, label.centre, label.height, s.ink, label.outline, kOutline);
    if (s.stars > 0)
        Stars(c, s.stars, {w * 0.5f - (s.stars - 1) * w * 0.07f, h * 0.06f}, w * 0.07f, w * 0.14f, s.accent);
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
        return std::min({sdf::Ellipse(p, {w * 0.5f, h * 0.62f}, {w * 0.42f, h * 0.32f}),
                         sdf::Circle(p, {w * 0.5f, h * 0.36f}, w * 0.3f), sdf::Polygon(p, earL),
                         sdf::Polygon(p, earR)});
    };
    c.Fill(body, kOutline, 3.0f);
    c.FillGradient(body, Lighter(s.base, 0.25f), Darker(s.base, 0.6f), h * 0.08f, h * 0.94f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye(w * 0.5f + side * w * 0.12f, h * 0.34f);
        c.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, eye, {w * 0.06f, h * 0.045f}); }, s.accent);
        c.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, eye, {w * 0.015f, h * 0.04f}); }, kOutline);
    }
    const LabelPlace label = LabelOf(s);
    c.Text(s.label, label.centre, label.height, s.ink, label.outline, kOutline);
}

void PaintBadge(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 centre(w * 0.5f, h * 0.5f), half(w * 0.44f, h * 0.44f);
    auto tile = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half, w * 0.14f); };
    c.Fill(tile, kOutline, 3.0f);
    c.FillGradient(tile, Lighter(s.base, 0.3f), Darker(s.base, 0.65f), h * 0.06f, h * 0.94f);
    c.Stroke([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half - glm::vec2(w * 0.04f), w * 0.11f); },
             2.0f, {1, 1, 1, 0.35f});
    c.Text(s.label, centre + glm::vec2(0, h * 0.04f), h * 0.45f, s.ink, 3.0f, kOutline);
    if (s.stars > 0)
        Stars(c, s.stars, {w * 0.8f - (s.stars - 1) * w * 0.13f, h * 0.2f}, w * 0.1f, w * 0.13f, s.accent);
    if (!s.subLabel.empty())
        c.Text(s.subLabel, {w * 0.24f, h * 0.82f}, h * 0.14f, Color::white(), 2.0f, kOutline);
    if (s.hat) Hat(c, {w * 0.16f, h * 0.02f}, {w * 0.28f, h * 0.2f}, w * 0.16f);
}

}  // namespace art
