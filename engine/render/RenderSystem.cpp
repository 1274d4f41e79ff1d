/*
 * Builds one sorted draw list per frame and hands it to the backend. BuildFrame turns cameras into
 * views, copies each renderer's items into the views that see it, lets submitters add theirs, and
 * sorts last, so submitters see an unsorted list. Render sends the result through BeginFrame, Draw
 * and EndFrame. The backend and the drawing switch are shared by the whole process, while the
 * installed flag and the submitters live in the current world. Order rests on each item's sort
 * path, built by SortPathOf for renderers and by RenderFrame::Add for items that come without one.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

struct SubmitterEntry {
    RenderSystem::SubmitterId id;
    int order;
    RenderSystem::Submitter fn;
};

// The backend is the platform's device: it outlives worlds.
struct Backends {
    std::shared_ptr<NullRenderBackend> null = std::make_shared<NullRenderBackend>();
    // Initialised from the member above, so null has to stay declared first.
    std::shared_ptr<IRenderBackend> backend = null;
    bool drawing = true;
};

Backends& B() {
    static Backends b;
    return b;
}

// Per world: whether the render phase is registered, and the submitters.
struct State {
    bool installed = false;
    std::vector<SubmitterEntry> submitters;
    RenderSystem::SubmitterId nextSubmitter = 1;
};

State& S() {
    return World::Current().Get<State>();
}

SortLevel LevelOf(int layerId, int order, uint64_t group) {
    return {SortingLayer::GetLayerValueFromID(layerId), order, group};
}

// Compares level by level from the outermost; the first difference decides, and a path that is a
// prefix of the other goes first.
bool PathLess(const std::vector<SortLevel>& a, const std::vector<SortLevel>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i].layerValue != b[i].layerValue) return a[i].layerValue < b[i].layerValue;
        if (a[i].order != b[i].order) return a[i].order < b[i].order;
        // Keeps groups with the same layer and order apart, so their contents do not interleave. A
        // renderer's own level has group 0 and goes before a group it ties with.
        if (a[i].group != b[i].group) return a[i].group < b[i].group;
    }
    return a.size() < b.size();
}

// Negative views become the largest key, so views 0, 1 and -1 sort in that order.
int ViewKey(int view) {
    return view < 0 ? INT_MAX : view;
}

}  // namespace

int RenderFrame::ViewOf(const Camera* camera) const {
    // BuildFrame fills cameras_ and info_.views in step, so an index here is also the view index.
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (cameras_[i] == camera) return static_cast<int>(i);
    return DrawItem::kOverlay;
}

void RenderFrame::Add(DrawItem item) {
    if (item.sortPath.empty()) item.sortPath.push_back(LevelOf(item.sortingLayerID, item.sortingOrder, 0));
    items_.push_back(std::move(item));
}

void RenderSystem::Install() {
    State& s = S();
    // The flag is part of the world's state, so a new world registers the phase again.
    if (s.installed) return;
    s.installed = true;
    Engine::AddSystem(Phase::Render, "render", [] { Render(); });
}

void RenderSystem::SetBackend(std::shared_ptr<IRenderBackend> backend) {
    // Never leaves the pointer null, which backend() relies on when it dereferences it.
    B().backend = backend ? std::move(backend) : B().null;
}

void RenderSystem::SetDrawing(bool drawing) {
    B().drawing = drawing;
}

bool RenderSystem::drawing() {
    return B().drawing;
}

IRenderBackend& RenderSystem::backend() {
    return *B().backend;
}
NullRenderBackend& RenderSystem::nullBackend() {
    return *B().null;
}

RenderSystem::SubmitterId RenderSystem::AddSubmitter(Submitter fn, int order) {
    // Makes submitters run even in a world that has no camera or renderer to install the phase.
    Install();
    State& s = S();
    SubmitterId id = s.nextSubmitter++;
    // upper_bound lands after entries of equal order, which keeps registration order: adding order
    // 0 to orders 0, 0, 5 inserts at index 2.
    auto it = std::upper_bound(s.submitters.begin(), s.submitters.end(), order,
                               [](int o, const SubmitterEntry& e) { return o < e.order; });
    s.submitters.insert(it, {id, order, std::move(fn)});
    return id;
}

void RenderSystem::RemoveSubmitter(SubmitterId id) {
    std::erase_if(S().submitters, [&](const SubmitterEntry& e) { return e.id == id; });
}

// For example, a renderer of order 2 on "Default" (value 1), in a group of order 5 with creation
// index 7, gets {1, 5, 8}, {1, 2, 0}. A lone renderer of order 6 there has {1, 6, 0} and is drawn
// after the whole group.
std::vector<SortLevel> RenderSystem::SortPathOf(const Renderer& renderer) {
    std::vector<SortLevel> path;
    if (SortingGroup::liveCount() > 0) {
        // Starts at the renderer's own transform, so a group on the same object counts as
        // enclosing it.
        for (Transform* t = renderer.transform(); t; t = t->parent()) {
            auto* g = t->gameObject()->GetComponent<SortingGroup>();
            // An inactive group adds no level, so its renderers sort directly in the next group
            // out. The + 1 keeps a group's key from being 0, the value for plain renderers.
            if (g && g->isActiveAndEnabled())
                path.push_back(LevelOf(g->sortingLayerID(), g->sortingOrder(), g->creationIndex() + 1));
        }
        // The walk meets the innermost group first, but PathLess needs the outermost first.
        std::reverse(path.begin(), path.end());
    }
    path.push_back(LevelOf(renderer.sortingLayerID(), renderer.sortingOrder(), 0));
    return path;
}

RenderFrame RenderSystem::BuildFrame() {
    RenderFrame frame;
    frame.info_.frame = Time::frameCount();
    frame.info_.screenWidth = Screen::width();
    frame.info_.screenHeight = Screen::height();
    for (Camera* c : Camera::allCameras()) {
        frame.cameras_.push_back(c);
        CameraView v;
        v.name = c->gameObject()->name();
        v.instanceId = c->GetInstanceID();
        v.params = c->params();
        v.background = c->backgroundColor();
        v.depth = c->depth();
        v.cullingMask = c->cullingMask();
        frame.info_.views.push_back(std::move(v));
    }

    const auto& views = frame.info_.views;
    std::vector<DrawItem> produced;
    // Without a camera (a headless run) no renderer is seen: nothing to walk.
    static const std::vector<Renderer*> kNone;
    for (Renderer* r : views.empty() ? kNone : Renderer::all()) {
        if (!r->gameObject() || !r->isActiveAndEnabled()) continue;
        // The mask keeps the shift within 0 to 31; layer 33 would share bit 1.
        const int layerBit = 1 << (r->gameObject()->layer() & 31);
        bool seen = false;
        for (const CameraView& v : views) seen = seen || (v.cullingMask & layerBit) != 0;
        // Skips collecting items, which may run a draw hook, for a renderer that no view shows.
        if (!seen) continue;

        produced.clear();
        r->CollectDrawItems(produced);
        if (produced.empty()) continue;
        // One path serves all items of this renderer. They also share a sequence, so only the
        // stable sort below keeps them in emission order.
        const std::vector<SortLevel> path = SortPathOf(*r);
        for (DrawItem& item : produced) {
            item.sortingLayerID = r->sortingLayerID();
            item.sortingOrder = r->sortingOrder();
            item.sortPath = path;
            item.sequence = r->creationIndex();
            item.sourceInstanceId = r->GetInstanceID();
            item.sourceName = r->gameObject()->name();
            for (size_t i = 0; i < views.size(); ++i) {
                if ((views[i].cullingMask & layerBit) == 0) continue;
                // Each view needs its own item because the view index is stored in it: 3 items
                // seen by 2 cameras become 6.
                DrawItem copy = item;
                copy.view = static_cast<int>(i);
                frame.items_.push_back(std::move(copy));
            }
        }
    }

    // Copy: a submitter may add or remove submitters.
    if (!S().submitters.empty()) {
        const auto submitters = S().submitters;
        // A submitter added during this loop first runs in the next frame, and one removed during
        // it still runs in this one.
        for (const SubmitterEntry& e : submitters)
            Engine::SafeCall(nullptr, "render submitter", [&] { e.fn(frame); });
    }

    // Has to be stable: items equal in view, path and sequence stay in the order they were added.
    std::stable_sort(frame.items_.begin(), frame.items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.view != b.view) return ViewKey(a.view) < ViewKey(b.view);
        if (a.sortPath != b.sortPath) return PathLess(a.sortPath, b.sortPath);
        return a.sequence < b.sequence;
    });
    return frame;
}

void RenderSystem::Render() {
    // Returns before BuildFrame, so submitters do not run either; calling BuildFrame directly
    // ignores the switch.
    if (!B().drawing) return;
    RenderFrame frame = BuildFrame();
    IRenderBackend& b = backend();
    b.BeginFrame(frame.info_);
    for (const DrawItem& item : frame.items_) b.Draw(item);
    b.EndFrame();
}

}  // namespace engine
