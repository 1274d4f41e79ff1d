#pragma once
// How the window draws a skeleton: the unit's one image, posed at the skeleton's root bone, flipped
// as the skeleton faces, tinted by its renderer, moved a little by the animation it plays (see
// UnitMotion). The skeleton's own slot items collapse into that one image. Units whose feet are
// closer than kCrowdDistance are drawn fanned out side by side (the drawing only; nothing moves).
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec3.hpp>

#include "engine/paint/UnitMotion.h"
#include "engine/render/Color.h"

namespace engine {

struct DrawItem;
class Renderer;

struct UnitImage {
    std::array<glm::vec3, 4> quad{};  // world corners: bottom-left, bottom-right, top-right, top-left
    std::string sprite;               // empty: no art, drawn as a flat quad
    bool flipX = false;
    Color color;
};

class SkeletonPoser {
public:
    static constexpr float kCrowdDistance = 0.3f;  // world units
    static constexpr float kFanStep = 0.5f;        // image widths between fanned-out units

    // Forgets which units were drawn; renderers are looked up again.
    void BeginFrame();
    void SetMotionRule(MotionRule rule) { rule_ = std::move(rule); }

    // The unit's image for a skeleton item; nothing when the unit was already drawn in this view
    // this frame. Art is the renderer's material, else the item's sprite, else the skeleton's name.
    std::optional<UnitImage> Pose(const DrawItem& item);

private:
    const Renderer* FindRenderer(int instanceId);
    // Every renderer by id, and how far each crowded unit is fanned out (in steps).
    void Index();

    MotionRule rule_ = DefaultMotionOf;
    std::unordered_set<long long> drawn_;  // (view, source)
    std::unordered_map<int, const Renderer*> renderers_;
    std::unordered_map<int, float> fanned_;
    bool indexed_ = false;
};

}  // namespace engine
