#pragma once
// Collects what is drawn each frame (Phase::Render): every active camera becomes a view, every
// active renderer an item per view whose culling mask holds the object's layer, then submitters
// (the interface) add theirs; the list is sorted and sent to the backend.
//
// Draw order: view (camera depth, then creation; overlay items last), then the sort path level by
// level (layer value, order, group), then sequence (creation index), then submission order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Renderer;

// One frame's list while it is being built.
class RenderFrame {
public:
    const FrameInfo& info() const { return info_; }
    // Index of the camera's view in this frame, or DrawItem::kOverlay when it does not draw.
    int ViewOf(const Camera* camera) const;
    // Adds an item; an empty sort path is built from its sortingLayerID and sortingOrder.
    void Add(DrawItem item);
    const std::vector<DrawItem>& items() const { return items_; }

private:
    friend class RenderSystem;
    FrameInfo info_;
    std::vector<const Camera*> cameras_;
    std::vector<DrawItem> items_;
};

class RenderSystem {
public:
    using Submitter = std::function<void(RenderFrame&)>;
    using SubmitterId = uint64_t;

    // Registers the render phase once per world. Renderers and cameras call it when they are
    // created.
    static void Install();

    // The backend outlives worlds (Engine::Reset). Null restores the built-in null backend.
    static void SetBackend(std::shared_ptr<IRenderBackend> backend);
    static IRenderBackend& backend();
    // The built-in headless backend (the default one).
    static NullRenderBackend& nullBackend();
    // Off, the render phase builds and draws nothing: for runs where nobody looks at a frame (the
    // headless game). On by default, so tests can read the null backend's draw list.
    static void SetDrawing(bool drawing);
    static bool drawing();

    // Submitters run after the world renderers, lower order first, then in registration order.
    // They belong to the world, like systems.
    static SubmitterId AddSubmitter(Submitter fn, int order = 0);
    static void RemoveSubmitter(SubmitterId id);

    // The sorted list of this moment, without drawing it.
    static RenderFrame BuildFrame();
    // Builds the frame and sends it to the backend (what the render phase runs).
    static void Render();

    // The sort path of a renderer: its enclosing sorting groups, outermost first, then itself.
    static std::vector<SortLevel> SortPathOf(const Renderer& renderer);
};

}  // namespace engine
