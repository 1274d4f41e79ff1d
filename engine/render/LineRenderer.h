#pragma once
// A polyline with a width and colour that run from the first point to the last.
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; extra points are dropped.
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    // Ignored (with a warning) outside [0, positionCount).
    void SetPosition(int index, const glm::vec3& p);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<glm::vec3> points) { positions_ = std::move(points); }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    void SetWidth(float w) { startWidth_ = endWidth_ = w; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }
    // Points are world positions, or local to the object when false.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }

    // The points in world space.
    std::vector<glm::vec3> WorldPoints() const;

    Bounds bounds() const override;
    // Fewer than two points draw nothing.
    void CollectDrawItems(std::vector<DrawItem>& out) const override;

private:
    std::vector<glm::vec3> positions_;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_;
    Color endColor_;
    bool useWorldSpace_ = true;
};

}  // namespace engine
