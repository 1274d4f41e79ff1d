/*
 * Splits a canvas skeleton between two components on one object: SkeletonGraphic holds the
 * settings and colour, and the drawer it adds in Awake turns them into draw items. The drawer
 * keeps no copy of them. Its raycast and draw calls look the skeleton up again through Source, so
 * disabling or destroying it shows at the next call.
 */
#include "engine/ui/SkeletonGraphic.h"

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Half size, in skeleton units, of the square an attachment covers until art gives sizes.
constexpr float kHalfAttachment = 0.5f;

// Skeleton space to screen pixels through the object's transform and the canvas's view. Linear
// for overlays and orthographic cameras, the canvases these pictures sit on.
glm::mat4 SkeletonToScreen(const Transform& t, const UiDrawContext& ctx, float unit) {
    // Three mapped points recover the linear map: the origin gives the translation, and its
    // differences to the points one unit along x and y give the axis columns. With unit 100, no
    // object scaling and one pixel per canvas unit, a bone at x = 2 lands 200 pixels from the
    // origin.
    const glm::vec3 o = ctx.ToScreen(t.TransformPoint({0.0f, 0.0f, 0.0f}));
    const glm::vec3 x = ctx.ToScreen(t.TransformPoint({unit, 0.0f, 0.0f})) - o;
    const glm::vec3 y = ctx.ToScreen(t.TransformPoint({0.0f, unit, 0.0f})) - o;
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x.x, x.y, 0.0f, 0.0f);
    m[1] = glm::vec4(y.x, y.y, 0.0f, 0.0f);
    m[3] = glm::vec4(o.x, o.y, o.z, 1.0f);
    return m;
}

}  // namespace

void SkeletonGraphic::Awake() {
    SkeletonComponent::Awake();
    // Without this check an object that already carries a drawer would get a second one and draw
    // the skeleton twice.
    if (!gameObject()->GetComponent<SkeletonGraphicDrawer>())
        gameObject()->AddComponent<SkeletonGraphicDrawer>();
}

bool SkeletonGraphic::SetAnimatedProperty(std::string_view property, float value) {
    return SetColorChannel(color, property, value);
}

const SkeletonGraphic* SkeletonGraphicDrawer::Source() const {
    const auto* s = gameObject()->GetComponent<SkeletonGraphic>();
    return s && s->enabled() && !s->IsDestroyRequested() && s->valid() ? s : nullptr;
}

bool SkeletonGraphicDrawer::Raycast(glm::vec2 screen, const Camera* camera) const {
    const SkeletonGraphic* s = Source();
    return s && s->raycastTarget && Graphic::Raycast(screen, camera);
}

void SkeletonGraphicDrawer::AppendDrawItems(const UiDrawContext& ctx, std::vector<DrawItem>& out) const {
    const SkeletonGraphic* s = Source();
    if (!s) return;
    const Skeleton* sk = s->skeleton();
    const glm::mat4 toScreen = SkeletonToScreen(*transform(), ctx, s->pixelsPerUnit);
    Color c = s->color * tint();
    c.a *= ctx.alpha;
    for (const auto& slot : sk->slots()) {
        if (slot->attachment().empty()) continue;
        const Bone& b = slot->bone();
        DrawItem item;
        item.kind = DrawKind::Skeleton;
        // A set material replaces the attachment name in every item, but a slot with an empty
        // attachment is still skipped above.
        item.sprite = s->material.empty() ? slot->attachment() : s->material;
        item.mesh = sk->data().name;
        item.color = c;
        glm::mat4 bone(1.0f);
        // glm stores columns, so a corner (x, y) goes to (a*x + b*y + worldX, c*x + d*y + worldY)
        // before toScreen is applied.
        bone[0] = glm::vec4(b.a(), b.c(), 0, 0);
        bone[1] = glm::vec4(b.b(), b.d(), 0, 0);
        bone[3] = glm::vec4(b.worldX(), b.worldY(), 0, 1);
        item.world = toScreen * bone;
        const glm::vec2 corners[4] = {{-kHalfAttachment, -kHalfAttachment},
                                      {kHalfAttachment, -kHalfAttachment},
                                      {kHalfAttachment, kHalfAttachment},
                                      {-kHalfAttachment, kHalfAttachment}};
        for (size_t i = 0; i < 4; ++i) item.quad[i] = glm::vec3(item.world * glm::vec4(corners[i], 0, 1));
        item.flipX = sk->scaleX < 0;
        out.push_back(std::move(item));
    }
}

}  // namespace engine
