/*
 * Keeps the list of canvases belonging to the current world, answers questions about nesting by
 * walking up the parents, and fits a screen-space root to the screen or camera. Nesting counts
 * enabled canvases only, so disabling a parent can turn a nested canvas into a root. The setters
 * that affect placement call UpdateRootRect at once, and ForceUpdateCanvases repeats it for every
 * active root before layout runs.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

struct Canvases {
    std::vector<Canvas*> all;
};

std::vector<Canvas*>& Registry() {
    return World::Current().Get<Canvases>().all;
}

Canvas* EnabledCanvasOn(Transform* t) {
    auto* c = t->gameObject()->GetComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

// A canvas is listed from construction until destruction, whatever its state, so ActiveCanvases
// has to filter out those without a game object, switched off or about to be destroyed.
Canvas::Canvas() {
    Registry().push_back(this);
    UiModule::Install();
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

void Canvas::Awake() {
    if (!rectTransform()) Debug::LogWarning("Canvas on " + gameObject()->name() + " has no rect transform");
    UpdateRootRect();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    UpdateRootRect();
}

void Canvas::SetPlaneDistance(float d) {
    planeDistance_ = d;
    UpdateRootRect();
}

void Canvas::SetScaleFactor(float f) {
    // Written as a negated comparison so that NaN is refused too. UpdateRootRect divides by this
    // factor, so zero must never be stored.
    if (!(f > 0.0f) || !std::isfinite(f)) {
        Debug::LogWarning("Canvas: ignored scale factor " + std::to_string(f));
        return;
    }
    scaleFactor_ = f;
    UpdateRootRect();
}

bool Canvas::isHiddenInHierarchy() const {
    if (hidden_) return true;
    // A disabled canvas above does not hide this one, even with its hidden flag set, and the walk
    // goes on past it.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (const Canvas* c = EnabledCanvasOn(t); c && c->hidden_) return true;
    return false;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (EnabledCanvasOn(t)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // The walk does not stop at the first match: each enabled canvas further up replaces the last,
    // leaving the outermost.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t)) root = c;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    // Starts at this canvas's own object. A nested canvas that does not override is passed over in
    // favour of the next one up, and the outermost enabled canvas ends the search.
    for (Transform* t = transform(); t; t = t->parent()) {
        Canvas* c = EnabledCanvasOn(t);
        if (c && (c->overrideSorting_ || c->isRootCanvas())) return c;
    }
    return this;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(transform());
}

Camera* Canvas::eventCamera() const {
    // Mode and camera come from the root; those set on a nested canvas have no effect here.
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.get();
        case RenderMode::WorldSpace:
            return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

glm::vec3 Canvas::WorldToScreenPoint(const glm::vec3& world) const {
    return RectTransformUtility::WorldToScreenPoint(eventCamera(), world);
}

bool Canvas::ScreenToWorldPoint(glm::vec2 screen, glm::vec3& world) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    return RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, eventCamera(), world);
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float f = scaleFactor_;
    // With both anchors on one point the size delta is the whole size. A 1920x1080 screen at
    // factor 2 gives a rect of 960x540 units, which the scale of 2 below brings back to full
    // screen size.
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / f, h / f});

    glm::vec3 pos(w * 0.5f, h * 0.5f, 0.0f);
    glm::quat rot(1.0f, 0.0f, 0.0f, 0.0f);
    float scale = f;
    // A camera canvas with no camera keeps the overlay placement in pixels computed above.
    if (const Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr) {
        // The canvas plane fills the camera's view at the plane distance.
        const CameraParams p = cam->params();
        const float d = planeDistance_;
        // The orthographic view is equally high at any distance; the perspective one grows with
        // it. A 60 degree field of view at distance 100 is about 115.5 high.
        const float viewHeight = p.orthographic ? 2.0f * p.orthographicSize
                                                : 2.0f * d * std::tan(glm::radians(p.fieldOfView) * 0.5f);
        pos = p.position + camera::Forward(p) * d;
        rot = p.rotation;
        // The rect is h / f units high, so this scale makes it exactly viewHeight high in the
        // world. With orthographic size 5, h 1080 and f 2, 540 units times 0.0185 give 10.
        scale = h > 0.0f ? viewHeight * f / h : 1.0f;
    }
    if (rt->position() != pos) rt->SetPosition(pos);
    if (rt->rotation() != rot) rt->SetRotation(rot);
    glm::vec3 local(scale);
    // The scale wanted is a world scale, so the parent's is divided out: 2 under a parent scaled
    // by 4 becomes 0.5. A parent axis of zero gives zero instead of a division by zero.
    if (Transform* parent = rt->parent()) {
        const glm::vec3 ps = parent->lossyScale();
        for (int i = 0; i < 3; ++i) local[i] = ps[i] != 0.0f ? scale / ps[i] : 0.0f;
    }
    if (rt->localScale() != local) rt->SetLocalScale(local);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled() && !c->IsDestroyRequested()) out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](const Canvas* a, const Canvas* b) { return a->creationIndex() < b->creationIndex(); });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : ActiveCanvases())
        if (c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        // The scaler goes first because the root rect is derived from its factor, and syncing and
        // layout go last because they build on the root's size.
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Apply();
        // Needed even after the scaler: it sets nothing when the factor is unchanged, while the
        // screen's shape or the camera may have changed.
        c->UpdateRootRect();
        LayoutRebuilder::SyncRects(c->transform());
        LayoutRebuilder::Rebuild(c->gameObject());
    }
}

}  // namespace engine
