#pragma once
// Pointer events and the handler interfaces a component implements to receive them. An event goes
// to the nearest object, from the hit element up through its parents, that has an enabled
// component implementing the interface; every such component on that object receives it.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;              // the canvas that sorts the graphic
    const Camera* camera = nullptr;  // the camera that maps it to the screen (null: pixels)
    glm::vec2 screenPosition{0.0f};
    int depth = 0;             // 0 is the top-most hit
    bool interactable = true;  // no canvas group above it switched interaction off

    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    int button = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;     // receiver of the press (and of the click, if it matches)
    Ref<GameObject> rawPointerPress;  // what the press hit
    Ref<GameObject> pointerDrag;

    const Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }

    // A handler may mark the event as taken; the event system reads it for nothing else.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A click is a press and a release over the same receiver.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// The receiver of a drag is chosen at the press; dragging starts past the drag threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
