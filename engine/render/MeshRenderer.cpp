/*
 * Places a mesh's local box in the world, both as bounds and as the quad of its draw item.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    Transform* t = transform();
    const glm::mat4 m = t ? t->localToWorldMatrix() : glm::mat4(1.0f);
    const glm::vec3 lo = localBounds_.min(), hi = localBounds_.max();
    Bounds b;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the high or low side of x, y and z: i = 5 gives (hi.x, lo.y,
        // hi.z).
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 w(m * glm::vec4(corner, 1.0f));
        // The first corner replaces the default box, which would otherwise be merged into the
        // result.
        if (i == 0)
            b = Bounds(w, glm::vec3(0.0f));
        else
            b.Encapsulate(w);
    }
    return b;
}

DrawItem MeshRenderer::MakeMeshItem(DrawKind kind) const {
    DrawItem item;
    item.kind = kind;
    item.mesh = mesh_;
    item.sprite = material_;
    item.color = color_;
    item.endColor = color_;
    if (Transform* t = transform()) item.world = t->localToWorldMatrix();
    const glm::vec3 lo = localBounds_.min(), hi = localBounds_.max();
    item.quad = WorldQuad({lo.x, lo.y}, {hi.x, hi.y});
    return item;
}

void MeshRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
    out.push_back(MakeMeshItem(DrawKind::Mesh));
}

}  // namespace engine
