#pragma once
// Draws a sprite as a quad around the sprite's pivot, in the object's xy plane.
#include <optional>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    // Looks the name up in the sprite library; an unknown name logs a warning and clears the sprite.
    void SetSprite(std::string_view name);

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }

    // Size in local units: the sprite's own size unless set (sliced and tiled art).
    glm::vec2 size() const;
    void SetSize(const glm::vec2& size) { size_ = size; }
    void ResetSize() { size_.reset(); }

    Bounds bounds() const override;
    // No sprite, nothing drawn.
    void CollectDrawItems(std::vector<DrawItem>& out) const override;

private:
    std::array<glm::vec3, 4> Corners() const;

    SpritePtr sprite_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    std::optional<glm::vec2> size_;
};

}  // namespace engine
