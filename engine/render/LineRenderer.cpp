/*
 * Stores a polyline and emits it as one line item per frame. Both bounds and CollectDrawItems read
 * the points through WorldPoints, so the box and the drawn line agree in either space. The item
 * gets its own copy of the points.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count is clamped to 0 and empties the line.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range");
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    std::vector<glm::vec3> pts = positions_;
    Transform* t = transform();
    if (!useWorldSpace_ && t)
        for (auto& p : pts) p = t->TransformPoint(p);
    return pts;
}

Bounds LineRenderer::bounds() const {
    const auto pts = WorldPoints();
    // With no points there is no pts[0] to seed the box, so the base class's box is used.
    if (pts.empty()) return Renderer::bounds();
    Bounds b(pts[0], glm::vec3(0.0f));
    for (const auto& p : pts) b.Encapsulate(p);
    // Widens each axis by the larger width, half on each side: widths 1 and 3 add 3 to the size.
    b.size += glm::vec3(std::max(startWidth_, endWidth_));
    return b;
}

void LineRenderer::CollectDrawItems(std::vector<DrawItem>& out) const {
    if (positions_.size() < 2) return;
    DrawItem item;
    item.kind = DrawKind::Line;
    item.points = WorldPoints();
    item.startWidth = startWidth_;
    item.endWidth = endWidth_;
    item.color = startColor_;
    item.endColor = endColor_;
    out.push_back(std::move(item));
}

}  // namespace engine
