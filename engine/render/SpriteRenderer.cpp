/*
 * Places a sprite in the world as one quad: size and pivot give a local rectangle, and its four
 * world corners feed both the bounds and the draw item, so the two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view name) {
    sprite_ = SpriteLibrary::Find(name);
    if (!sprite_) Debug::LogWarning("No sprite named \"" + std::string(name) + "\"");
}

glm::vec2 SpriteRenderer::size() const {
    if (size_) return *size_;
    return sprite_ ? sprite_->size() : glm::vec2(0.0f);
}

std::array<glm::vec3, 4> SpriteRenderer::Corners() const {
    const glm::vec2 s = size();
    const glm::vec2 pivot = sprite_ ? sprite_->pivot() : glm::vec2(0.5f);
    // Puts the pivot on the object's origin: size (2, 1) with pivot (0.5, 0.5) runs from (-1,
    // -0.5) to (1, 0.5).
    const glm::vec2 min = -pivot * s;
    return WorldQuad(min, min + s);
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return Renderer::bounds();
    const auto q = Corners();
    // Starts at a real corner, so the box does not also stretch to the world origin.
    Bounds b(q[0], glm::vec3(0.0f));
    for (const auto& p : q) b.Encapsulate(p);
    return b;
}

void SpriteRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
    if (!sprite_) return;
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.quad = Corners();
    item.sprite = sprite_->name();
    item.color = color_;
    item.endColor = color_;
    item.flipX = flipX_;
    item.flipY = flipY_;
    out.push_back(std::move(item));
}

}  // namespace engine
