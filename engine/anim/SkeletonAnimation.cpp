/*
 * Draws a skeleton by giving the object's SkeletonRenderer a hook that turns each slot with an
 * attachment into one draw item. Awake finds or adds the renderer and sets the hook; when called,
 * the hook reads the bones' world values as last posed.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonRenderer.h"

namespace engine {
namespace {

// Half size, in skeleton units, of the square an attachment is drawn in until art gives sizes.
constexpr float kHalfAttachment = 0.5f;

void EmitSlots(const SkeletonComponent& s, const SkeletonRenderer& r, std::vector<DrawItem>& out) {
    const Skeleton* sk = s.skeleton();
    if (!sk) return;
    const glm::mat4 toWorld = s.transform()->localToWorldMatrix();
    for (const auto& slot : sk->slots()) {
        if (slot->attachment().empty()) continue;
        const Bone& b = slot->bone();
        DrawItem item = r.MakeItem();
        item.sprite = slot->attachment();
        item.mesh = sk->data().name;
        // Bone affine (skeleton space) inside the object's matrix.
        glm::mat4 bone(1.0f);
        // glm matrices are column-major, so each line fills a column: the bone's x axis, its y
        // axis and its origin.
        bone[0] = glm::vec4(b.a(), b.c(), 0, 0);
        bone[1] = glm::vec4(b.b(), b.d(), 0, 0);
        bone[3] = glm::vec4(b.worldX(), b.worldY(), 0, 1);
        item.world = toWorld * bone;
        const glm::vec2 corners[4] = {{-kHalfAttachment, -kHalfAttachment},
                                      {kHalfAttachment, -kHalfAttachment},
                                      {kHalfAttachment, kHalfAttachment},
                                      {-kHalfAttachment, kHalfAttachment}};
        // A bone at (2, 3) with no rotation or scaling spans 1.5 to 2.5 by 2.5 to 3.5 before the
        // object's matrix applies.
        for (int i = 0; i < 4; ++i)
            item.quad[static_cast<size_t>(i)] = glm::vec3(item.world * glm::vec4(corners[i], 0, 1));
        item.flipX = sk->scaleX < 0;
        out.push_back(std::move(item));
    }
}

}  // namespace

void SkeletonAnimation::Awake() {
    SkeletonComponent::Awake();
    SkeletonRenderer* r = gameObject()->GetComponent<SkeletonRenderer>();
    if (!r) r = gameObject()->AddComponent<SkeletonRenderer>();
    // The hook holds a handle instead of this, so it draws nothing once the component is gone.
    Ref<SkeletonComponent> self(this);
    r->SetDrawHook([self](const SkeletonRenderer& renderer, std::vector<DrawItem>& out) {
        if (const SkeletonComponent* s = self.get()) EmitSlots(*s, renderer, out);
    });
}

SkeletonRenderer* SkeletonAnimation::renderer() const {
    return gameObject() ? gameObject()->GetComponent<SkeletonRenderer>() : nullptr;
}

}  // namespace engine
