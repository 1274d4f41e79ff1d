#pragma once
// Base of everything the world draws: a sorting layer and an order within it, and the draw items
// it produces each frame. Drawn while enabled and active in the hierarchy.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawItem.h"

#include "engine/render/SortingProperties.h"

namespace engine {

class Renderer : public Component, public SortingProperties {
public:
    Renderer();
    ~Renderer() override;
    bool WantsUpdates() const override { return false; }

    // World-space box around what it draws.
    virtual Bounds bounds() const;

    // Appends this frame's items. The render system then sets their sorting, view and source.
    virtual void CollectDrawItems(std::vector<DrawItem>& out) const = 0;

    // Every renderer alive, in no particular order (the render system sorts).
    static const std::vector<Renderer*>& all();

protected:
    // Corners of a local rectangle [min, max] in the xy plane, transformed to world.
    std::array<glm::vec3, 4> WorldQuad(const glm::vec2& min, const glm::vec2& max) const;

private:
};

}  // namespace engine
