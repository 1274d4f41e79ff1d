/*
 * Paints figures, bosses and badges from distance shapes, each laid down as a dark outline with
 * the colour over it. Parts are drawn from back to front, so the order of the calls decides what
 * covers what. Most measures are fractions of the canvas, with y growing downwards, so a picture
 * scales with its size, while outlines are in pixels. The rank picks weapon and headgear for
 * figures and the head and build for bosses. The label's place comes from one helper, used for
 * painting it and for the rectangle reported to the sprite, so the two agree.
 */
#include "art/FigurePainter.h"

#include <algorithm>
#include <cmath>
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
    // Measured from the description because UprightLabelRect has no canvas. A figure of 128 by 128
    // gets its label centred at (64, 81.92) with a height of 25.6.
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    if (s.kind == ArtKind::Boss) return {{w * 0.5f, h * 0.66f}, h * 0.16f, 2.0f};
    return {{w * 0.5f, h * 0.64f}, h * 0.2f, 2.0f};
}

}  // namespace

// Gives left, bottom, width and height as fractions of the image, with y counted from the bottom,
// unlike the painting code. Absent for other kinds and for an empty label.
std::optional<glm::vec4> UprightLabelRect(const ArtDescription& s) {
    if ((s.kind != ArtKind::Figure && s.kind != ArtKind::Boss) || s.label.empty()) return std::nullopt;
    const LabelPlace l = LabelOf(s);
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // The outline and the anti-aliased rim belong to the label too (as far as the canvas paints
    // a text's box), in whole pixels.
    const glm::vec2 half = glm::vec2(engine::PixelCanvas::TextWidth(s.label, l.height), l.height) * 0.5f +
                           glm::vec2(l.outline + 2.0f);
    // Rounded outwards and then held inside the image. For a 128 by 128 figure the half height is
    // 12.8 + 4 = 16.8, so the rows run from floor(65.12) = 65 to ceil(98.72) + 1 = 100; the result
    // has its bottom at 1 - 100/128 = 0.21875 and a height of 35/128.
    const glm::vec2 lo = glm::max(glm::floor(l.centre - half), glm::vec2(0.0f));
    const glm::vec2 hi = glm::min(glm::ceil(l.centre + half) + glm::vec2(1.0f), glm::vec2(w, h));
    return glm::vec4(lo.x / w, 1.0f - hi.y / h, (hi.x - lo.x) / w, (hi.y - lo.y) / h);
}

namespace {

// A shape outlined in ink, touching only its box.
template <class Shape>
void Part(PixelCanvas& c, const Shape& shape, const Color& colour, glm::vec2 lo, glm::vec2 hi,
          float outline = 2.0f) {
    // The ink goes first, wider by the outline, and the colour covers its middle, leaving a rim.
    // In the other order the ink would hide the colour.
    c.FillWithin(shape, kOutline, lo, hi, outline);
    c.FillWithin(shape, colour, lo, hi);
}

const Color kSteel{0.85f, 0.88f, 0.92f, 1};
const Color kWood{0.55f, 0.36f, 0.2f, 1};
const Color kGold{1.0f, 0.8f, 0.2f, 1};

// The weapon a hero holds at its side, by family and place in the merge order: melee heroes carry
// a sword, an axe or a spear, ranged ones an orb, a staff or a bow. Always right of the label.
void Weapon(PixelCanvas& c, const ArtDescription& s, float w, float h) {
    // Changes with each rank, while Headgear changes with every third: ranks 0 to 11 therefore
    // give twelve different pairs, and rank 12 looks like rank 9 again.
    const int kind = s.rank % 3;
    // The upright line on which the staff and the melee weapons stand; the orb and the bow have
    // places of their own.
    const float x = w * 0.86f;
    if (s.variant == 1) {
        if (kind == 0) {
            const glm::vec2 orb(w * 0.83f, h * 0.45f);
            Part(
                c, [&](glm::vec2 p) { return sdf::Circle(p, orb, w * 0.1f); }, Lighter(s.accent, 0.3f),
                orb - glm::vec2(w * 0.1f), orb + glm::vec2(w * 0.1f));
        } else if (kind == 1) {
            // The upper end of the shaft, whose middle is at 0.6h with a half length of 0.3h. The
            // ball is drawn second and covers that end.
            const glm::vec2 top(x, h * 0.3f);
            Part(c,
                 [&](glm::vec2 p) {
                     return sdf::RoundedBox(p, {x, h * 0.6f}, {w * 0.025f, h * 0.3f}, 2);
                 },
                 kWood, {x - w * 0.03f, h * 0.3f}, {x + w * 0.03f, h * 0.9f});
            Part(
                c, [&](glm::vec2 p) { return sdf::Circle(p, top, w * 0.075f); }, Lighter(s.accent, 0.4f),
                top - glm::vec2(w * 0.08f), top + glm::vec2(w * 0.08f));
        } else {
            // A bow: an arc bent away from the body, and its string.
            const glm::vec2 centre(w * 0.72f, h * 0.52f);
            const float r = h * 0.24f;
            // The absolute distance to the circle less a thickness makes a ring; taking the larger
            // value with the second term keeps only what lies right of centre.x + 0.07w. At 128 by
            // 128 that is a ring of radius 30.72, cut at x = 101.12.
            auto arc = [&](glm::vec2 p) {
                return std::max(std::fabs(sdf::Circle(p, centre, r)) - w * 0.025f,
                                centre.x + w * 0.07f - p.x);
            };
            Part(c, arc, kWood, {centre.x, centre.y - r - 4}, {centre.x + r + 4, centre.y + r + 4});
            // Half the chord of the circle at 0.08w from its centre, so the string ends on the
            // arc: at 128 by 128, sqrt(30.72² - 10.24²) is about 28.96. The root needs 0.24h to be
            // at least 0.08w, so the image may be at most three times as wide as high.
            const float sx = centre.x + w * 0.08f, half = std::sqrt(r * r - (w * 0.08f) * (w * 0.08f));
            c.FillWithin(
                [&](glm::vec2 p) {
                    return sdf::RoundedBox(p, {sx, centre.y}, {0.6f, half}, 0);
                },
                {0.95f, 0.95f, 0.9f, 1}, {sx - 2, centre.y - half}, {sx + 2, centre.y + half});
        }
        return;
    }
    if (kind == 0) {
        Part(c,
             [&](glm::vec2 p) {
                 return sdf::RoundedBox(p, {x, h * 0.5f}, {w * 0.035f, h * 0.26f}, 3);
             },
             kSteel, {x - w * 0.04f, h * 0.24f}, {x + w * 0.04f, h * 0.76f});
        // The guard comes after the blade so that it lies across it.
        Part(c,
             [&](glm::vec2 p) {
                 return sdf::RoundedBox(p, {x, h * 0.72f}, {w * 0.08f, h * 0.015f}, 1);
             },
             kGold, {x - w * 0.09f, h * 0.7f}, {x + w * 0.09f, h * 0.74f});
    } else if (kind == 1) {
        Part(c,
             [&](glm::vec2 p) {
                 return sdf::RoundedBox(p, {x, h * 0.58f}, {w * 0.022f, h * 0.3f}, 2);
             },
             kWood, {x - w * 0.03f, h * 0.28f}, {x + w * 0.03f, h * 0.88f});
        // A disc cut along the shaft's middle line, keeping the right side. Its centre is a little
        // right of the line, so slightly more than half remains.
        const glm::vec2 blade(x + w * 0.02f, h * 0.34f);
        Part(
            c, [&](glm::vec2 p) { return std::max(sdf::Circle(p, blade, w * 0.1f), x - p.x); }, kSteel,
            blade - glm::vec2(w * 0.02f, w * 0.1f), blade + glm::vec2(w * 0.1f));
    } else {
        Part(c,
             [&](glm::vec2 p) {
                 return sdf::RoundedBox(p, {x, h * 0.56f}, {w * 0.018f, h * 0.36f}, 2);
             },
             kWood, {x - w * 0.03f, h * 0.2f}, {x + w * 0.03f, h * 0.93f});
        // The base of the tip at 0.22h lies below the top of the shaft at 0.2h, so the two overlap
        // without a gap.
        const std::vector<glm::vec2> tip = {
            {x, h * 0.08f}, {x + w * 0.06f, h * 0.22f}, {x - w * 0.06f, h * 0.22f}};
        Part(c, [&](glm::vec2 p) { return sdf::Polygon(p, tip); }, kSteel, {x - w * 0.07f, h * 0.07f},
             {x + w * 0.07f, h * 0.23f});
    }
}

// What a hero wears on its head rises with its place in the merge order: nothing, a band, a
// horned helmet, a crown.
void Headgear(PixelCanvas& c, const ArtDescription& s, glm::vec2 head, float r) {
    // Ranks 0 to 2 give 0, 3 to 5 give 1, 6 to 8 give 2, and everything from 9 on stays at 3.
    const int tier = std::min(3, s.rank / 3);
    const glm::vec2 box(r * 1.2f);
    if (tier == 1) {
        Part(
            c,
            [&](glm::vec2 p) {
                return sdf::RoundedBox(p, head - glm::vec2(0, r * 0.45f), {r * 0.98f, r * 0.14f}, 2);
            },
            s.accent, head - box, head + box, 1.5f);
    } else if (tier == 2) {
        // The horns are mirrored by the sign and drawn before the helmet, which then covers their
        // inner ends.
        for (float side : {-1.0f, 1.0f}) {
            const std::vector<glm::vec2> horn = {head + glm::vec2(side * r * 0.5f, -r * 0.6f),
                                                 head + glm::vec2(side * r * 1.25f, -r * 1.35f),
                                                 head + glm::vec2(side * r * 0.9f, -r * 0.35f)};
            Part(
                c, [&](glm::vec2 p) { return sdf::Polygon(p, horn); }, {0.95f, 0.92f, 0.82f, 1},
                head - glm::vec2(r * 1.4f), head + glm::vec2(r * 1.4f, 0), 1.5f);
        }
        // A disc slightly larger than the head, cut so that only the part higher than a quarter
        // radius above its centre remains; the eyes at the centre stay free.
        Part(
            c,
            [&](glm::vec2 p) {
                return std::max(sdf::Circle(p, head, r * 1.02f), p.y - (head.y - r * 0.25f));
            },
            kSteel, head - box, head + box, 1.5f);
    } else if (tier == 3) {
        // The crown's lower edge, 0.7r above the head's centre: its middle is still within the
        // head, so the crown sits on it.
        const float y = head.y - r * 0.7f;
        const std::vector<glm::vec2> crown = {
            {head.x - r * 0.8f, y},  {head.x - r * 0.85f, y - r * 0.7f}, {head.x - r * 0.4f, y - r * 0.3f},
            {head.x, y - r * 0.85f}, {head.x + r * 0.4f, y - r * 0.3f},  {head.x + r * 0.85f, y - r * 0.7f},
            {head.x + r * 0.8f, y}};
        Part(
            c, [&](glm::vec2 p) { return sdf::Polygon(p, crown); }, kGold, {head.x - r, y - r},
            {head.x + r, y + 2}, 1.5f);
    }
}

}  // namespace

void PaintFigure(PixelCanvas& c, const ArtDescription& s) {
    // Taken from the canvas rather than the description, so the drawing fits the pixels that are
    // really there.
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const glm::vec2 body(w * 0.5f, h * 0.62f), head(w * 0.5f, h * 0.3f);
    const float headR = w * 0.2f;
    if (s.shadow) Shadow(c, {w * 0.5f, h * 0.93f}, {w * 0.32f, h * 0.04f});
    const std::vector<glm::vec2> robe = {
        {w * 0.28f, h * 0.9f}, {w * 0.72f, h * 0.9f}, {w * 0.62f, h * 0.42f}, {w * 0.38f, h * 0.42f}};
    // Half the width and height of the melee torso, as RoundedBox measures from the centre.
    const glm::vec2 chest(w * 0.28f, h * 0.24f);
    auto torso = [&](glm::vec2 p) {
        return s.variant == 1 ? sdf::Polygon(p, robe) : sdf::RoundedBox(p, body, chest, w * 0.08f);
    };
    // The box has to follow the torso chosen above: the fills touch only what it covers, so a robe
    // corner moved outside 0.28w to 0.72w needs new limits here.
    const glm::vec2 torsoLo = s.variant == 1 ? glm::vec2(w * 0.28f, h * 0.42f) : body - chest;
    const glm::vec2 torsoHi = s.variant == 1 ? glm::vec2(w * 0.72f, h * 0.9f) : body + chest;
    c.FillWithin(torso, kOutline, torsoLo, torsoHi, 2.5f);
    c.FillGradientWithin(torso, Lighter(s.base, 0.2f), Darker(s.base, 0.7f), h * 0.4f, h * 0.9f, torsoLo,
                         torsoHi);
    // After the torso and before the head, so a weapon overlaps the body but never the face.
    Weapon(c, s, w, h);
    auto headShape = [&](glm::vec2 p) { return sdf::Circle(p, head, headR); };
    // The four extra pixels leave room for the 2.5 pixel outline and its soft edge.
    const glm::vec2 headBox(headR + 4.0f);
    c.FillWithin(headShape, kOutline, head - headBox, head + headBox, 2.5f);
    c.FillWithin(headShape, {0.98f, 0.85f, 0.7f, 1}, head - headBox, head + headBox);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye = head + glm::vec2(side * headR * 0.4f, 0);
        c.FillWithin([&](glm::vec2 p) { return sdf::Circle(p, eye, headR * 0.12f); }, kOutline,
                     eye - glm::vec2(headR * 0.12f), eye + glm::vec2(headR * 0.12f));
    }
    // Follows the face, because band, helmet and crown all lie over the head.
    Headgear(c, s, head, headR);
    if (s.hat)
        Hat(c, head - glm::vec2(-headR * 0.3f, headR * 1.9f), head - glm::vec2(0, headR * 0.8f),
            headR * 0.95f);
    // The text comes after the body and the weapon so that neither hides it.
    const LabelPlace label = LabelOf(s);
    c.Text(s.label, label.centre, label.height, s.ink, label.outline, kOutline);
    // The stars stand 0.14w apart, so starting half of that further left for each star after the
    // first centres the row: three stand at 0.36w, 0.5w and 0.64w.
    if (s.stars > 0)
        Stars(c, s.stars, {w * 0.5f - static_cast<float>(s.stars - 1) * w * 0.07f, h * 0.06f}, w * 0.07f,
              w * 0.14f, s.accent);
    if (!s.subLabel.empty())
        c.Text(s.subLabel, {w * 0.16f, h * 0.88f}, h * 0.1f, Color::white(), 2.0f, kOutline);
}

void PaintBoss(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    if (s.shadow) Shadow(c, {w * 0.5f, h * 0.94f}, {w * 0.42f, h * 0.04f});
    // Each boss its own head: pointed ears, long swept horns, or a crest of spikes.
    std::vector<std::vector<glm::vec2>> horns;
    // Repeats every three ranks and also selects the belly, the size of the head and the number of
    // eyes below.
    const int look = s.rank % 3;
    for (float side : {-1.0f, 1.0f}) {
        // Takes the distance from the middle line and mirrors it: x = 0.36 becomes 0.14w on the
        // left and 0.86w on the right.
        auto at = [&](float x, float y) { return glm::vec2(w * (0.5f + side * x), h * y); };
        if (look == 0) horns.push_back({at(0.36f, 0.08f), at(0.1f, 0.28f), at(0.34f, 0.4f)});
        if (look == 1)
            horns.push_back({at(0.48f, 0.02f), at(0.12f, 0.24f), at(0.22f, 0.32f), at(0.4f, 0.16f)});
    }
    if (look == 2)
        for (int i = 0; i < 5; ++i) {
            // Five spikes at -0.24, -0.12, 0, 0.12 and 0.24 from the middle, with tips at 0.1h,
            // 0.05h, 0, 0.05h and 0.1h, so the middle one is tallest. Each base is 0.12w wide and
            // they meet edge to edge.
            const float x = -0.24f + 0.12f * static_cast<float>(i), tip = i == 2  ? 0.0f
                                                                          : i % 2 ? 0.05f
                                                                                  : 0.1f;
            horns.push_back({{w * (0.5f + x - 0.06f), h * 0.2f},
                             {w * (0.5f + x), h * tip},
                             {w * (0.5f + x + 0.06f), h * 0.2f}});
        }
    const glm::vec2 belly = look == 1   ? glm::vec2(0.46f, 0.3f)
                            : look == 2 ? glm::vec2(0.38f, 0.34f)
                                        : glm::vec2(0.42f, 0.32f);
    // The smallest distance joins belly, head and horns into one shape, so the outline runs round
    // the whole and no ink lines show where the parts overlap.
    auto body = [&](glm::vec2 p) {
        float d = std::min(sdf::Ellipse(p, {w * 0.5f, h * 0.62f}, {w * belly.x, h * belly.y}),
                           sdf::Circle(p, {w * 0.5f, h * 0.36f}, w * (look == 2 ? 0.24f : 0.3f)));
        for (const auto& horn : horns) d = std::min(d, sdf::Polygon(p, horn));
        return d;
    };
    // Filled without a box, as the shape spans nearly the whole canvas: the swept horns reach from
    // 0.02w to 0.98w.
    c.Fill(body, kOutline, 3.0f);
    c.FillGradient(body, Lighter(s.base, 0.25f), Darker(s.base, 0.6f), h * 0.08f, h * 0.94f);
    std::vector<glm::vec2> eyes = {{w * 0.38f, h * 0.34f}, {w * 0.62f, h * 0.34f}};
    if (look == 2) eyes.push_back({w * 0.5f, h * 0.24f});  // the crested one has a third eye
    for (const glm::vec2& eye : eyes) {
        // Set by the width alone. It holds the eye's half height of 0.045h as long as the image is
        // no higher than about one and a half times its width.
        const glm::vec2 box(w * 0.07f);
        c.FillWithin(
            [&](glm::vec2 p) {
                return sdf::Ellipse(p, eye, {w * 0.06f, h * 0.045f});
            },
            s.accent, eye - box, eye + box);
        // The narrow pupil goes over the coloured eye and shares its box.
        c.FillWithin(
            [&](glm::vec2 p) {
                return sdf::Ellipse(p, eye, {w * 0.015f, h * 0.04f});
            },
            kOutline, eye - box, eye + box);
    }
    const LabelPlace label = LabelOf(s);
    c.Text(s.label, label.centre, label.height, s.ink, label.outline, kOutline);
}

void PaintBadge(PixelCanvas& c, const ArtDescription& s) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Leaves 6 percent free on each side, 7.68 pixels at a width of 128, which holds the 3 pixel
    // outline.
    const glm::vec2 centre(w * 0.5f, h * 0.5f), half(w * 0.44f, h * 0.44f);
    auto tile = [&](glm::vec2 p) { return sdf::RoundedBox(p, centre, half, w * 0.14f); };
    c.FillWithin(tile, kOutline, centre - half, centre + half, 3.0f);
    c.FillGradientWithin(tile, Lighter(s.base, 0.3f), Darker(s.base, 0.65f), h * 0.06f, h * 0.94f,
                         centre - half, centre + half);
    // The light line runs 0.04w inside the edge, with a smaller corner radius so that it follows
    // the tile's corners.
    const glm::vec2 inner = half - glm::vec2(w * 0.04f);
    c.StrokeWithin([&](glm::vec2 p) { return sdf::RoundedBox(p, centre, inner, w * 0.11f); }, 2.0f,
                   {1, 1, 1, 0.35f}, centre - inner, centre + inner);
    c.Text(s.label, centre + glm::vec2(0, h * 0.04f), h * 0.45f, s.ink, 3.0f, kOutline);
    // The row is aligned to the right and grows leftwards: the last star stays at 0.8w, and three
    // stand at 0.54w, 0.67w and 0.8w.
    if (s.stars > 0)
        Stars(c, s.stars, {w * 0.8f - static_cast<float>(s.stars - 1) * w * 0.13f, h * 0.2f}, w * 0.1f,
              w * 0.13f, s.accent);
    // In the lower left, the corner opposite the stars.
    if (!s.subLabel.empty())
        c.Text(s.subLabel, {w * 0.24f, h * 0.82f}, h * 0.14f, Color::white(), 2.0f, kOutline);
    // Drawn last so that it lies over the tile's upper left corner and anything already painted
    // there.
    if (s.hat) Hat(c, {w * 0.16f, h * 0.02f}, {w * 0.28f, h * 0.2f}, w * 0.16f);
}

}  // namespace art
