#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // Scaled by the larger of the object's x and y scale.
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    Shape shape() const override { return {Shape::Kind::Circle, glm::vec2(0.0f), radius_}; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
