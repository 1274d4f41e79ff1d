/*
 * Keeps the current world's list of live renderers and supplies default geometry for subclasses.
 * The constructor enters each renderer in the list and makes sure the render phase exists; the
 * destructor takes it out. RenderSystem walks that list each frame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

struct Renderers {
    std::vector<Renderer*> all;
};

std::vector<Renderer*>& Registry() {
    return World::Current().Get<Renderers>().all;
}

}  // namespace

Renderer::Renderer() {
    Registry().push_back(this);
    RenderSystem::Install();
}

Renderer::~Renderer() {
    auto& r = Registry();
    // The last entry fills the gap, so nothing is shifted but the list's order changes.
    if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) {
        *it = r.back();
        r.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::all() {
    return Registry();
}

Bounds Renderer::bounds() const {
    Transform* t = transform();
    // A box of zero size at the object's position, for subclasses that do not override this.
    return Bounds(t ? t->position() : glm::vec3(0.0f), glm::vec3(0.0f));
}

std::array<glm::vec3, 4> Renderer::WorldQuad(const glm::vec2& min, const glm::vec2& max) const {
    std::array<glm::vec3, 4> q = {glm::vec3(min.x, min.y, 0), glm::vec3(max.x, min.y, 0),
                                  glm::vec3(max.x, max.y, 0), glm::vec3(min.x, max.y, 0)};
    if (Transform* t = transform()) {
        const glm::mat4 m = t->localToWorldMatrix();
        // w = 1 makes the matrix's translation apply to the corners.
        for (auto& p : q) p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    return q;
}

}  // namespace engine
