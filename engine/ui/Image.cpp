/*
 * Turns a sprite or flat colour into draw items for a full, straight or radial fill. Shapes are
 * worked out in fractions of the rect, from (0,0) at the bottom left to (1,1), so the same numbers
 * give both the screen corners and the uvRect. A partial radial fill goes to AppendRadial, which
 * takes its sector from SectorOf, finds the ends on the border with Exit and emits a fan of
 * triangles. Each item starts from Base, which sets sprite, material and colour alike for all
 * shapes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// A radial fill in the unit square: centre, first direction (radians), signed sweep.
struct Sector {
    glm::vec2 centre;
    float start;
    float sweep;  // positive counter-clockwise
};

Sector SectorOf(Image::FillMethod method, int origin, bool clockwise, float amount) {
    const float dir = clockwise ? -1.0f : 1.0f;
    switch (method) {
        // The inward angle points from the corner to the middle of the square; stepping back half
        // the quarter turn puts the start on an edge. BottomLeft clockwise starts at 45 + 45 = 90
        // degrees, straight up, and sweeps down to the right.
        case Image::FillMethod::Radial90: {
            static const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float inward[] = {45.0f, -45.0f, -135.0f, 135.0f};
            // The origin is a plain int that its setter does not check, so it is clamped to the
            // table.
            const int o = std::clamp(origin, 0, 3);
            return {corners[o], Radians(inward[o] - dir * 45.0f), dir * Radians(90.0f) * amount};
        }
        // Same scheme with a half turn: from the bottom edge clockwise the start is 90 + 90 = 180
        // degrees, and the sweep passes over the top to the right.
        case Image::FillMethod::Radial180: {
            static const glm::vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float inward[] = {90.0f, 0.0f, -90.0f, 180.0f};
            const int o = std::clamp(origin, 0, 3);
            return {edges[o], Radians(inward[o] - dir * 90.0f), dir * Radians(180.0f) * amount};
        }
        default: {
            static const float starts[] = {-90.0f, 0.0f, 90.0f, 180.0f};
            const int o = std::clamp(origin, 0, 3);
            return {{0.5f, 0.5f}, Radians(starts[o]), dir * 2.0f * kPi * amount};
        }
    }
}

// Where a ray from inside (or on the edge of) the unit square leaves it.
glm::vec2 Exit(glm::vec2 c, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    for (int i = 0; i < 2; ++i) {
        // A ray along an edge has a tiny rounding remainder on the other axis, which could end it
        // at its own start; such an axis is ignored.
        if (std::fabs(d[i]) < 1e-6f) continue;
        // Distance to the side the ray heads for on this axis; the nearer of the two sides is
        // where it leaves. From the centre at 45 degrees both agree, giving (1,1).
        const float limit = d[i] > 0.0f ? 1.0f - c[i] : -c[i];
        t = std::min(t, limit / d[i]);
    }
    return glm::clamp(c + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

}  // namespace

bool Image::SetAnimatedProperty(std::string_view property, float value) {
    if (property == "fillAmount") {
        SetFillAmount(value);
        return true;
    }
    return Graphic::SetAnimatedProperty(property, value);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    SpritePtr s = SpriteLibrary::Find(sprite_);
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(s->pixelWidth()));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(s->pixelHeight()));
}

DrawItem Image::Base(const UiDrawContext& ctx) const {
    DrawItem item;
    item.kind = sprite_.empty() ? DrawKind::Quad : DrawKind::Sprite;
    item.sprite = sprite_;
    item.mesh = material_;  // the draw item has no material field; interface images carry it here
    item.color = DrawColor(ctx.alpha);
    item.screenSpace = true;
    return item;
}

void Image::AppendDrawItems(const UiDrawContext& ctx, std::vector<DrawItem>& out) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    glm::vec2 lo(0.0f), hi(1.0f);  // the drawn part, in fractions of the rect
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        switch (fillMethod_) {
            case FillMethod::Horizontal:
                // With Right and an amount of 0.25, lo.x is 0.75: the right quarter is drawn with
                // the right quarter of the sprite, cropped and not squeezed.
                if (fillOrigin_ == Right)
                    lo.x = 1.0f - fillAmount_;
                else
                    hi.x = fillAmount_;
                break;
            case FillMethod::Vertical:
                if (fillOrigin_ == Top)
                    lo.y = 1.0f - fillAmount_;
                else
                    hi.y = fillAmount_;
                break;
            default:
                // A full radial fill needs no fan and falls through to the single quad below, with
                // lo and hi still spanning the whole rect.
                if (fillAmount_ < 1.0f) {
                    AppendRadial(ctx, out);
                    return;
                }
        }
    }
    DrawItem item = Base(ctx);
    item.quad = ScreenQuad(ctx, r.min() + r.size() * lo, r.min() + r.size() * hi);
    item.uvRect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    out.push_back(std::move(item));
}

void Image::AppendRadial(const UiDrawContext& ctx, std::vector<DrawItem>& out) const {
    const Sector s = SectorOf(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
    const float sweep = std::fabs(s.sweep);
    const float dir = s.sweep < 0.0f ? -1.0f : 1.0f;

    // Boundary points in sweep order: the start, the corners inside the sweep, the end.
    std::vector<std::pair<float, glm::vec2>> rim;
    rim.push_back({0.0f, Exit(s.centre, s.start)});
    static const glm::vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 d = corner - s.centre;
        // A quarter fill is centred on a corner, which has no direction from itself.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        // Angle from the start, measured along the sweep and wrapped to a full turn, so both
        // directions sort alike. A full-circle method at 0.5, clockwise from the bottom, finds the
        // left corners at 45 and 135 degrees and keeps them; the right ones, at 225 and 315, lie
        // beyond the 180 of the sweep.
        float along = std::fmod((std::atan2(d.y, d.x) - s.start) * dir, 2.0f * kPi);
        if (along < 0.0f) along += 2.0f * kPi;
        if (along > 0.0f && along < sweep) rim.push_back({along, corner});
    }
    rim.push_back({sweep, Exit(s.centre, s.start + s.sweep)});
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const Rect r = rectTransform()->rect();
    auto local = [&](glm::vec2 f) { return r.min() + r.size() * f; };
    // Between neighbouring rim points the border is straight, since the corners passed are rim
    // points themselves, so one triangle with the centre covers each stretch.
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        const glm::vec2 a = rim[i].second, b = rim[i + 1].second;
        const glm::vec2 lo = glm::min(s.centre, glm::min(a, b));
        const glm::vec2 hi = glm::max(s.centre, glm::max(a, b));
        DrawItem item = Base(ctx);
        const glm::vec3 tip = ScreenPoint(ctx, local(b));
        item.quad = {ScreenPoint(ctx, local(s.centre)), ScreenPoint(ctx, local(a)), tip, tip};
        item.uvRect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        out.push_back(std::move(item));
    }
}

}  // namespace engine
