/*
 * Turns the mouse's position and first button into pointer events for interface objects. Process
 * runs the frame's step: it updates the canvases, finds the hits under the pointer and passes the
 * top one through Press, Drag and Release. These share one PointerEventData, kept with the current
 * world, which remembers the receivers of the press and the drag from one frame to the next.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {
namespace {

struct State {
    PointerEventData pointer;
    bool over = false;
    // At -1 no frame is described, and IsPointerOverGameObject does its own search.
    int64_t overFrame = -1;  // frame whose pointer `over` describes
    float dragThreshold = 10.0f;
    bool enabled = true;
};

State& S() {
    return World::Current().Get<State>();
}

std::vector<RaycastResult> Raycast(glm::vec2 screen) {
    std::vector<RaycastResult> results;
    const std::vector<UiBatch> batches = CollectUiBatches();
    // Batches and entries are walked backwards from draw order, so what is drawn last comes first
    // and gets depth 0.
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
        for (auto e = b->entries.rbegin(); e != b->entries.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget() || !e->group.blocksRaycasts || !g->Raycast(screen, b->camera)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = b->canvas;
            r.camera = b->camera;
            r.screenPosition = screen;
            r.depth = static_cast<int>(results.size());
            // A locked graphic stays in the list, so that it still covers what lies under it.
            r.interactable = e->group.interactable;
            results.push_back(r);
        }
    }
    return results;
}

// Picks the receivers for the whole gesture. The nearest press handler takes the press; without
// one, the nearest click handler is remembered so that a release can still match it.
void Press(PointerEventData& e, GameObject* target) {
    e.eligibleForClick = true;
    e.dragging = false;
    e.delta = {0.0f, 0.0f};
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.clickCount = 1;
    e.Reset();
    Ref<GameObject> hit(target);
    Ref<GameObject> pressed;
    if (target) {
        Ref<GameObject> down(EventSystem::GetEventHandler<IPointerDownHandler>(target));
        if (down) {
            EventSystem::Execute<IPointerDownHandler>(down.get(),
                                                      [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
            pressed = down;
        } else {
            pressed = EventSystem::GetEventHandler<IPointerClickHandler>(target);
        }
    }
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    // Looked up after OnPointerDown has run: if that handler destroyed the hit object, the handle
    // is empty and no drag can follow.
    e.pointerDrag = hit ? EventSystem::GetEventHandler<IDragHandler>(hit.get()) : nullptr;
}

void Drag(PointerEventData& e, float threshold) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    // Distance is taken from the press position, not from the last frame, so slow movement adds
    // up. With threshold 10, a press at (100, 100) starts dragging at (106, 108), exactly 10 away.
    if (!e.dragging && glm::length(e.position - e.pressPosition) >= threshold) {
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // Dragging something else than what was pressed cancels the press.
        if (e.pointerPress.get() != drag) {
            // A press on an item inside a draggable list ends here once the list moves: the item
            // gets its pointer up and no click. Clearing pointerPress keeps Release from sending a
            // second one.
            EventSystem::Execute<IPointerUpHandler>(e.pointerPress.get(),
                                                    [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
    }
    // The handle is read again because OnBeginDrag may have destroyed the receiver. A pointer held
    // still sends no drag events.
    if (e.dragging && e.delta != glm::vec2(0.0f) && e.pointerDrag)
        EventSystem::Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Handlers hear of the release in a fixed order: pointer up, click, end of drag. The gesture is
// cleared only afterwards, so they can still read it from the event.
void Release(PointerEventData& e, GameObject* target) {
    Ref<GameObject> hit(target);
    if (GameObject* pressed = e.pointerPress.get())
        EventSystem::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* click = hit ? EventSystem::GetEventHandler<IPointerClickHandler>(hit.get()) : nullptr;
    // Read again, since the pointer up handler may have destroyed the pressed object.
    GameObject* pressed = e.pointerPress.get();
    // The click handler under the pointer must be the very object that took the press, so
    // releasing over another button clicks neither. Dragging the pressed object itself leaves the
    // click possible.
    if (pressed && click == pressed && e.eligibleForClick)
        EventSystem::Execute<IPointerClickHandler>(pressed,
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging && e.pointerDrag)
        EventSystem::Execute<IEndDragHandler>(e.pointerDrag.get(),
                                              [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    e.eligibleForClick = false;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
    // Brings rects and layout up to date first, so hits match the current state even between
    // steps.
    Canvas::ForceUpdateCanvases();
    return Raycast(screen);
}

bool EventSystem::IsPointerOverGameObject() {
    State& s = S();
    if (!s.enabled) return false;
    // Asked before this frame's step (another input system): answer for the pointer as it is now.
    if (s.overFrame != Time::frameCount()) return !RaycastAll(glm::vec2(Input::mousePosition())).empty();
    return s.over;
}

GameObject* EventSystem::pressedObject() {
    return S().pointer.pointerPress.get();
}
const PointerEventData& EventSystem::pointer() {
    return S().pointer;
}
float EventSystem::pixelDragThreshold() {
    return S().dragThreshold;
}
void EventSystem::SetPixelDragThreshold(float pixels) {
    S().dragThreshold = pixels < 0.0f ? 0.0f : pixels;
}
bool EventSystem::enabled() {
    return S().enabled;
}

void EventSystem::SetEnabled(bool enabled) {
    State& s = S();
    s.enabled = enabled;
    if (!enabled) {
        const float threshold = s.dragThreshold;
        // Forgets any press or drag in progress without sending its closing events; only the
        // threshold is carried over.
        s = State{};
        s.dragThreshold = threshold;
        s.enabled = false;
    }
}

void EventSystem::Process() {
    State& s = S();
    s.overFrame = Time::frameCount();
    if (!s.enabled) {
        s.over = false;
        return;
    }
    Canvas::ForceUpdateCanvases();
    PointerEventData& e = s.pointer;
    const glm::vec2 pos(Input::mousePosition());
    // Position and delta are updated before the early return below, so movement without a button
    // never piles up into a later delta.
    e.delta = pos - e.position;
    e.position = pos;
    // Without a button nothing reads this frame's hit (a headless run, a pointer at rest): the search
    // is left out, and IsPointerOverGameObject searches for itself when asked.
    if (!Input::GetMouseButtonDown(0) && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
        s.overFrame = -1;
        return;
    }

    const std::vector<RaycastResult> hits = Raycast(pos);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    s.over = !hits.empty();
    // A hit under a non-interactable group takes the pointer and gives it to nobody.
    // Handlers may destroy what was hit, so it is held by handle between the steps.
    Ref<GameObject> target(hits.empty() || !hits.front().interactable ? nullptr
                                                                      : hits.front().gameObject.get());

    if (Input::GetMouseButtonDown(0)) Press(e, target.get());
    // Drag also runs in the frame of the release, before Release, so the last movement is
    // delivered and can still cross the threshold and cancel a click. A press and release within
    // one frame pass through all three steps.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) Drag(e, s.dragThreshold);
    if (Input::GetMouseButtonUp(0)) Release(e, target.get());
}

}  // namespace engine
