/*
 * Builds the list that says what covers what. For each canvas that sorts for itself, Placement
 * decides whether and through which camera it shows, Collect walks its objects for graphics, and a
 * final sort orders the batches. The walk stops at nested canvases that start their own batch,
 * because the outer loop meets them separately and their graphics would otherwise be listed twice.
 */
#include "engine/ui/UiDrawOrder.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

bool StartsOwnBatch(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && c->enabled() && c->overrideSorting();
}

bool HiddenCanvas(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && c->enabled() && c->hidden();
}

void Collect(const GameObject* go, GroupState state, std::vector<UiEntry>& out) {
    state = GroupState::Apply(state, go);
    // An object's own graphics come before its children's, so children draw over their parent. The
    // state is a copy, so siblings do not affect each other.
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled()) out.push_back({g, state});
    for (Transform* child : go->transform()->children()) {
        const GameObject* c = child->gameObject();
        if (!c->activeSelf() || c->IsDestroyRequested() || StartsOwnBatch(c) || HiddenCanvas(c)) continue;
        Collect(c, state, out);
    }
}

// Whether the batch is drawn at all, and by which camera.
bool Placement(const Canvas* canvas, const Camera*& camera) {
    const Canvas* root = canvas->rootCanvas();
    camera = canvas->eventCamera();
    if (root->renderMode() == RenderMode::ScreenSpaceOverlay) return true;
    // Without a camera, a canvas in another mode, such as one in the world, is not drawn.
    if (!camera)
        return root->renderMode() ==
               RenderMode::ScreenSpaceCamera;  // a camera canvas without one is an overlay
    return camera->gameObject() && camera->isActiveAndEnabled();
}

int CameraRank(const Camera* camera, const std::vector<Camera*>& cameras) {
    for (size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i] == camera) return static_cast<int>(i);
    // Unlisted cameras rank after the listed ones but before overlays: with two cameras the ranks
    // are 0 and 1, then 2, then 3 for overlays.
    return static_cast<int>(cameras.size());
}

}  // namespace

std::vector<UiBatch> CollectUiBatches() {
    std::vector<UiBatch> batches;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (canvas->sortingCanvas() != canvas || canvas->isHiddenInHierarchy()) continue;
        UiBatch batch;
        batch.canvas = canvas;
        if (!Placement(canvas, batch.camera)) continue;
        const Transform* parent = canvas->transform()->parent();
        // Starts from the parent's groups because Collect applies the canvas object's own;
        // starting from the canvas would apply them twice.
        Collect(canvas->gameObject(), parent ? GroupState::Of(parent->gameObject()) : GroupState{},
                batch.entries);
        batches.push_back(std::move(batch));
    }
    // The render system's order: camera views first (depth, then creation), overlays last; then
    // sorting layer (overlays ignore it), order and canvas creation.
    const std::vector<Camera*> cameras = Camera::allCameras();
    auto key = [&](const UiBatch& b) {
        const int view = b.camera ? CameraRank(b.camera, cameras) : static_cast<int>(cameras.size()) + 1;
        const int layer = b.camera ? SortingLayer::GetLayerValueFromID(b.canvas->sortingLayerID()) : 0;
        return std::make_tuple(view, layer, b.canvas->sortingOrder(), b.canvas->creationIndex());
    };
    std::stable_sort(batches.begin(), batches.end(),
                     [&](const UiBatch& a, const UiBatch& b) { return key(a) < key(b); });
    return batches;
}

}  // namespace engine
