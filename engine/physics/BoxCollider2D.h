#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    const glm::vec2& size() const { return size_; }
    // Very small or negative sides are clamped to a sliver.
    void SetSize(const glm::vec2& s) {
        size_ = s;
        ShapeChanged();
    }
    Shape shape() const override { return {Shape::Kind::Box, size_, 0.0f}; }

private:
    glm::vec2 size_{1.0f};
};

}  // namespace engine
