/*
 * Turns the draw items of a skeleton into a single posed quad per view and frame. Pose drops
 * repeats, finds the item's renderer, picks the art, applies the motion of the playing animation
 * and carries the corners into the world. The first renderer lookup of a frame runs Index, which
 * fills the renderer table and the fan offsets that Pose reads at its end. BeginFrame must come
 * before each frame's items: without it drawn_ would keep suppressing units and the tables would
 * hold old renderer pointers.
 */
#include "engine/window/SkeletonPoser.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawItem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {

constexpr float kIdleLength = 1.2f;  // a unit without an animation state still breathes

struct Motion {
    UnitMotion kind = UnitMotion::Idle;
    float time = 0.0f;
    float length = kIdleLength;
};

}  // namespace

void SkeletonPoser::BeginFrame() {
    drawn_.clear();
    renderers_.clear();
    fanned_.clear();
    // Only marks the tables stale; a frame that looks up no renderer skips the scan.
    indexed_ = false;
}

namespace {

// Null for a missing renderer, object or component and for an invalid skeleton, so callers need
// one check.
const SkeletonComponent* SkeletonOf(const Renderer* renderer) {
    const SkeletonComponent* skeleton = renderer && renderer->gameObject()
                                            ? renderer->gameObject()->GetComponent<SkeletonComponent>()
                                            : nullptr;
    return skeleton && skeleton->valid() ? skeleton : nullptr;
}

// Where the unit's feet are in the world: the skeleton's root bone under its transform.
glm::vec2 FeetOf(const Renderer* renderer, const SkeletonComponent* skeleton) {
    // Without a root bone the feet are the object's own origin.
    glm::vec2 root(0.0f);
    if (const Bone* b = skeleton->skeleton()->rootBone()) root = {b->worldX(), b->worldY()};
    const glm::vec4 p = renderer->transform()->localToWorldMatrix() * glm::vec4(root, 0.0f, 1.0f);
    return {p.x, p.y};
}

}  // namespace

void SkeletonPoser::Index() {
    struct Unit {
        int id;
        glm::vec2 feet;
    };
    std::vector<Unit> units;
    for (const Renderer* r : Renderer::all()) {
        // Registered before the filter, so FindRenderer also knows disabled renderers; only active
        // units with a valid skeleton can crowd.
        renderers_[r->GetInstanceID()] = r;
        if (!r->enabled() || !r->gameObject() || !r->gameObject()->activeInHierarchy()) continue;
        if (const SkeletonComponent* skeleton = SkeletonOf(r))
            units.push_back({r->GetInstanceID(), FeetOf(r, skeleton)});
    }
    // Units standing on one spot are fanned out side by side, in a fixed order, so each shows.
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.id < b.id; });
    std::vector<bool> placed(units.size(), false);
    for (size_t i = 0; i < units.size(); ++i) {
        if (placed[i]) continue;
        // Distance is measured from the crowd's first unit, not chained: with feet at x = 0, 0.2
        // and 0.4 the first two form a crowd and the third stays alone.
        std::vector<size_t> crowd = {i};
        for (size_t j = i + 1; j < units.size(); ++j)
            if (!placed[j] && glm::distance(units[i].feet, units[j].feet) < kCrowdDistance)
                crowd.push_back(j);
        for (size_t k = 0; k < crowd.size(); ++k) {
            placed[crowd[k]] = true;
            // Offsets are centred on zero: two units get -0.5 and 0.5, three get -1, 0 and 1. A
            // lone unit gets no entry and is not shifted.
            if (crowd.size() > 1)
                fanned_[units[crowd[k]].id] =
                    static_cast<float>(k) - static_cast<float>(crowd.size() - 1) * 0.5f;
        }
    }
    indexed_ = true;
}

// Null for an unknown id. A renderer created after this frame's Index is found only after the next
// BeginFrame.
const Renderer* SkeletonPoser::FindRenderer(int instanceId) {
    if (!indexed_) Index();
    auto it = renderers_.find(instanceId);
    return it == renderers_.end() ? nullptr : it->second;
}

std::optional<UnitImage> SkeletonPoser::Pose(const DrawItem& item) {
    // The view fills the high 32 bits and the id the low ones: view 1, id 5 gives 4294967301. The
    // unsigned cast keeps a negative id from spreading into the view's bits.
    const long long key =
        (static_cast<long long>(item.view) << 32) ^ static_cast<unsigned>(item.sourceInstanceId);
    // The first item claims the unit for this view. Id 0 names no source, so such items are never
    // dropped.
    if (item.sourceInstanceId != 0 && !drawn_.insert(key).second) return std::nullopt;

    const Renderer* renderer = item.sourceInstanceId ? FindRenderer(item.sourceInstanceId) : nullptr;
    const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer);
    const SkeletonComponent* skeleton = renderer && renderer->gameObject()
                                            ? renderer->gameObject()->GetComponent<SkeletonComponent>()
                                            : nullptr;
    if (skeleton && !skeleton->valid()) skeleton = nullptr;

    UnitImage out;
    SpritePtr sprite;
    for (const std::string* name : {mesh ? &mesh->material() : nullptr, &item.sprite, &item.mesh}) {
        // A name the library does not know falls through to the next candidate.
        if (name && !name->empty() && (sprite = SpriteLibrary::Find(*name))) break;
    }
    out.sprite = sprite ? sprite->name() : std::string();
    out.color = item.color;

    // Defaults for an item without a renderer or skeleton; each is replaced below where the unit
    // has its own value.
    glm::mat4 toWorld = item.world;
    glm::vec2 root(0.0f);
    bool flip = item.flipX;
    Motion motion{UnitMotion::Idle, Time::time(), kIdleLength};
    if (renderer && renderer->transform()) toWorld = renderer->transform()->localToWorldMatrix();
    if (skeleton) {
        flip = skeleton->flipX();
        if (const Bone* b = skeleton->skeleton()->rootBone()) root = {b->worldX(), b->worldY()};
        if (const AnimationState* state = skeleton->animationState()) {
            // Only track 0 sets the motion; while it is empty the unit idles on the global clock.
            if (const TrackEntry* e = state->GetCurrent(0); e && e->animation()) {
                motion.kind = rule_(e->animationName());
                // Time is counted from the clip's start: a range of 2 to 5 at 2.5 gives time 0.5
                // and length 3.
                motion.time = e->AnimationTime() - e->animationStart;
                motion.length = e->animationEnd - e->animationStart;
            }
        }
    }
    out.flipX = flip;

    const glm::vec2 size = sprite ? sprite->size() : glm::vec2(1.0f);
    glm::vec2 pivot = sprite ? sprite->pivot() : glm::vec2(0.5f, 0.0f);
    // Mirroring moves the pivot across the image, 0.3 to 0.7, so the same point of the art stays
    // on the root bone.
    if (flip) pivot.x = 1.0f - pivot.x;
    const MotionPose pose = MotionAt(motion.kind, motion.time, motion.length);
    const float facing = flip ? -1.0f : 1.0f;
    // Offsets are in image sizes, with x pointing where the unit faces: 0.1 on an image 2 wide,
    // facing left, is -0.2.
    glm::vec2 centre = root + glm::vec2(pose.offset.x * facing * size.x, pose.offset.y * size.y);
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        // Scaling works about the pivot, so a squash or stretch leaves that point in place.
        const glm::vec2 local = centre + (corners[i] - pivot) * size * pose.scale;
        out.quad[i] = glm::vec3(toWorld * glm::vec4(local, 0.0f, 1.0f));
    }
    if (auto fan = fanned_.find(item.sourceInstanceId); fan != fanned_.end()) {
        // Moved in the world, whatever the unit's own scale or facing.
        const glm::vec3 shift(fan->second * kFanStep * size.x * glm::length(glm::vec3(toWorld[0])), 0.0f,
                              0.0f);
        for (glm::vec3& corner : out.quad) corner += shift;
    }
    // Multiplied, so a fade keeps the item's own transparency.
    out.color.a *= pose.alpha;
    return out;
}

}  // namespace engine
