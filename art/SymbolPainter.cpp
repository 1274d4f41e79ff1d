/*
 * Holds every symbol as a distance function in a unit box and draws it at the size asked for.
 * PaintSymbol looks the name up, scales pixels into the box and distances back to pixels, then
 * fills the same shape twice, outline first. Within a picture, min joins parts, max keeps their
 * overlap, and max with a negated part cuts that part out. SymbolNames reads the same table, so a
 * picture added there is both drawable and listed.
 */
#include "art/SymbolPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <glm/geometric.hpp>

#include "art/PaintTools.h"

namespace art {
namespace {

namespace sdf = engine::sdf;

// A box of half-size `half` around `centre`, turned by `angle` radians.
float TurnedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float angle, float radius = 0.0f) {
    const glm::vec2 d = p - centre;
    const float c = std::cos(angle), s = std::sin(angle);
    // The sample point is turned back by the angle and the box stays upright, which gives the same
    // distance as turning the box. With y downwards a positive angle turns clockwise.
    return sdf::RoundedBox(centre + glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y), centre, half, radius);
}

// The part of a ring (centre, radius, width) right of x0.
float ArcRight(glm::vec2 p, glm::vec2 centre, float radius, float width, float x0) {
    // The first term is negative inside the band, the second right of x0, and max needs both. With
    // radius 0.32, width 0.06 and x0 0.12, the point (0.32, 0) gives -0.03, inside, while (-0.32,
    // 0) gives 0.44, outside.
    return std::max(std::fabs(sdf::Circle(p, centre, radius)) - width * 0.5f, x0 - p.x);
}

// Each picture as one shape in a unit box: u = (p - centre) / size, from -0.5 to 0.5.
using Picture = std::function<float(glm::vec2 u)>;

const std::map<std::string, Picture>& Pictures() {
    // Built on the first call and kept for the whole run, so references into it stay valid. The
    // map keeps the names sorted.
    static const std::map<std::string, Picture> pictures = {
        {"hand",
         [](glm::vec2 u) {
             // A pointing hand, the index finger up: its tip at the top centre.
             const float finger = sdf::RoundedBox(u, {-0.04f, -0.2f}, {0.075f, 0.26f}, 0.075f);
             const float palm = sdf::RoundedBox(u, {0.04f, 0.2f}, {0.22f, 0.19f}, 0.1f);
             const float knuckles =
                 std::min({sdf::Circle(u, {0.09f, 0.03f}, 0.08f), sdf::Circle(u, {0.2f, 0.06f}, 0.075f)});
             const float thumb = TurnedBox(u, {-0.19f, 0.13f}, {0.06f, 0.13f}, -0.6f, 0.05f);
             // The cuff starts at y 0.38 and the palm ends at 0.39; this small overlap keeps them
             // one shape.
             const float cuff = sdf::RoundedBox(u, {0.04f, 0.43f}, {0.2f, 0.05f}, 0.02f);
             return std::min({finger, palm, knuckles, thumb, cuff});
         }},
        {"lock",
         [](glm::vec2 u) {
             const float body = sdf::RoundedBox(u, {0, 0.12f}, {0.3f, 0.22f}, 0.05f);
             // The ring is kept only above y -0.08. The body begins at -0.10, so the cut ends of
             // the shackle are hidden inside it.
             const float shackle =
                 std::max(std::fabs(sdf::Circle(u, {0, -0.12f}, 0.18f)) - 0.05f, u.y + 0.08f);
             const float hole = std::min(sdf::Circle(u, {0, 0.08f}, 0.06f),
                                         sdf::RoundedBox(u, {0, 0.18f}, {0.025f, 0.08f}, 0));
             return std::max(std::min(body, shackle), -hole);
         }},
        {"note",
         [](glm::vec2 u) {
             const float heads = std::min(sdf::Ellipse(u, {-0.2f, 0.26f}, {0.12f, 0.09f}),
                                          sdf::Ellipse(u, {0.2f, 0.18f}, {0.12f, 0.09f}));
             const float stems = std::min(sdf::RoundedBox(u, {-0.1f, -0.02f}, {0.025f, 0.28f}, 0),
                                          sdf::RoundedBox(u, {0.3f, -0.1f}, {0.025f, 0.28f}, 0));
             // The beam's corners match the outer edges and tops of the stems: x -0.125 and 0.325,
             // y -0.30 and -0.38. Move a stem and the beam has to follow.
             const float beam =
                 sdf::Polygon(u, {{-0.125f, -0.3f}, {0.325f, -0.38f}, {0.325f, -0.26f}, {-0.125f, -0.18f}});
             return std::min({heads, stems, beam});
         }},
        {"speaker",
         [](glm::vec2 u) {
             const float box = sdf::RoundedBox(u, {-0.3f, 0}, {0.08f, 0.1f}, 0.02f);
             const float cone =
                 sdf::Polygon(u, {{-0.24f, -0.1f}, {0.0f, -0.3f}, {0.0f, 0.3f}, {-0.24f, 0.1f}});
             // Both arcs are cut off right of x 0, where the cone ends, so a gap separates them
             // from it.
             const float waves = std::min(ArcRight(u, {0.0f, 0}, 0.16f, 0.06f, 0.06f),
                                          ArcRight(u, {0.0f, 0}, 0.32f, 0.06f, 0.12f));
             return std::min({box, cone, waves});
         }},
        {"vibrate",
         [](glm::vec2 u) {
             // Taking the absolute distance turns the solid phone into a frame 0.07 thick, which
             // leaves room for the button inside.
             const float phone = std::fabs(sdf::RoundedBox(u, {0, 0}, {0.15f, 0.3f}, 0.05f)) - 0.035f;
             const float button = sdf::Circle(u, {0, 0.22f}, 0.03f);
             // Starts far away so that the first bar replaces it. The sign of the side mirrors
             // both place and tilt of the bars.
             float buzz = 1e9f;
             for (float side : {-1.0f, 1.0f})
                 for (float y : {-0.12f, 0.12f})
                     buzz =
                         std::min(buzz, TurnedBox(u, {side * 0.3f, y}, {0.02f, 0.07f}, side * 0.35f, 0.01f));
             return std::min({phone, button, buzz});
         }},
        {"gear",
         [](glm::vec2 u) {
             float teeth = 1e9f;
             for (int i = 0; i < 8; ++i) {
                 const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
                 // Each tooth spans 0.22 to 0.38 from the centre. The disc reaches 0.28, so the
                 // roots sink into it and leave no gaps.
                 teeth = std::min(teeth, TurnedBox(u, glm::vec2(std::sin(a), -std::cos(a)) * 0.3f,
                                                   {0.06f, 0.08f}, a, 0.01f));
             }
             return std::max(std::min(sdf::Circle(u, {0, 0}, 0.28f), teeth), -sdf::Circle(u, {0, 0}, 0.1f));
         }},
        {"play",
         [](glm::vec2 u) {
             return sdf::Polygon(u, {{-0.2f, -0.3f}, {0.32f, 0.0f}, {-0.2f, 0.3f}});
         }},
        {"bolt",
         [](glm::vec2 u) {
             return sdf::Polygon(u, {{0.08f, -0.42f},
                                     {-0.24f, 0.06f},
                                     {-0.02f, 0.06f},
                                     {-0.1f, 0.42f},
                                     {0.24f, -0.08f},
                                     {0.02f, -0.08f}});
         }},
        {"crosshair",
         [](glm::vec2 u) {
             const float ring = std::fabs(sdf::Circle(u, {0, 0}, 0.26f)) - 0.035f;
             const float ticks = std::min(sdf::RoundedBox(u, {0, 0}, {0.42f, 0.03f}, 0),
                                          sdf::RoundedBox(u, {0, 0}, {0.03f, 0.42f}, 0));
             // The bars cross at the centre; the second term clears a circle of radius 0.1 there,
             // leaving four separate ticks that run out past the ring.
             return std::min(ring, std::max(ticks, 0.1f - glm::length(u)));
         }},
        {"snowflake",
         [](glm::vec2 u) {
             float d = 1e9f;
             for (int i = 0; i < 3; ++i) {
                 // Each bar runs through the centre and makes two arms, so three bars 60 degrees
                 // apart give six.
                 const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
                 d = std::min(d, TurnedBox(u, {0, 0}, {0.03f, 0.42f}, a));
                 for (float end : {-1.0f, 1.0f}) {
                     // A point 0.26 out on the arm, where two twigs branch off at 0.6 radians to
                     // either side. A negative end repeats them on the opposite arm.
                     const glm::vec2 tip = glm::vec2(std::sin(a), -std::cos(a)) * (0.26f * end);
                     for (float k : {-1.0f, 1.0f})
                         d = std::min(
                             d, TurnedBox(u,
                                          tip + glm::vec2(std::sin(a + k * 0.6f), -std::cos(a + k * 0.6f)) *
                                                    0.06f * end,
                                          {0.022f, 0.08f}, a + k * 0.6f));
                 }
             }
             return d;
         }},
        {"ball",
         [](glm::vec2 u) {
             const float ball = sdf::Circle(u, {0, 0}, 0.34f);
             // The side seams belong to circles centred outside the ball, which cross its middle
             // line at x -0.12 and 0.12 and bend away from each other.
             const float seams =
                 std::min({std::fabs(sdf::Circle(u, {-0.42f, 0}, 0.3f)) - 0.025f,
                           std::fabs(sdf::Circle(u, {0.42f, 0}, 0.3f)) - 0.025f, std::fabs(u.y) - 0.025f});
             return std::max(ball, -seams);
         }},
    };
    return pictures;
}

}  // namespace

bool PaintSymbol(PixelCanvas& c, const std::string& name, glm::vec2 centre, float size, const Color& ink) {
    const auto it = Pictures().find(name);
    if (it == Pictures().end()) return false;
    const Picture& picture = it->second;
    // Multiplying by the size turns unit distances back into pixels: at size 100 a distance of
    // 0.01 is 1 pixel. Without it the outline width of 2.5 would be measured in whole pictures.
    // The size must be above zero.
    auto shape = [&](glm::vec2 p) { return picture((p - centre) / size) * size; };
    const glm::vec2 half(size * 0.5f);
    c.FillWithin(shape, kOutline, centre - half, centre + half, 2.5f);
    c.FillWithin(shape, ink, centre - half, centre + half);
    return true;
}

const std::vector<std::string>& SymbolNames() {
    // Copied from the table once, in its sorted order; later calls return the same list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, picture] : Pictures()) out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace art
