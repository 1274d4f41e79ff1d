#pragma once
// The root of a tree of interface elements and how it meets the screen: drawn over everything
// (overlay), on a plane in front of a camera (camera), or as a plane in the world. A screen-space
// root canvas drives its own rect: screen size divided by the scale factor, centred on the screen
// (overlay, in pixels) or filling the camera's view at the plane distance.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/render/SortingProperties.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component, public SortingProperties {
public:
    Canvas();
    ~Canvas() override;
    bool WantsUpdates() const override { return false; }
    void Awake() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera a camera canvas is bound to (and the event camera of a world canvas).
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);

    // A nested canvas sorts on its own only with this set; otherwise it draws inline with its parent.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }

    // Hidden: neither this canvas's tree nor any canvas below it is drawn or hit by the pointer, but
    // every object stays active and enabled, so its updates, routines and tweens go on. The way
    // to put interface away for a while without ending what lives on it (the game screen's
    // overlay under a popup: a floating text there still ends and returns to its pool).
    bool hidden() const { return hidden_; }
    void SetHidden(bool v) { hidden_ = v; }
    // Hidden itself or under an enabled hidden canvas.
    bool isHiddenInHierarchy() const;

    // Canvas units per screen pixel are 1 / scaleFactor (set by a CanvasScaler or by hand).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);

    bool isRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas* rootCanvas() const;
    // The nearest canvas that decides sorting for this one (itself when root or overriding).
    const Canvas* sortingCanvas() const;
    RectTransform* rectTransform() const;

    // The camera that maps this canvas to the screen; null when it maps straight to pixels
    // (overlay, or a camera canvas without a camera).
    Camera* eventCamera() const;
    // Screen pixels of a world point of this canvas's tree; z is the depth (0 on an overlay).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // World point on this canvas's plane under a screen point; false when the plane is not hit.
    bool ScreenToWorldPoint(glm::vec2 screen, glm::vec3& world) const;

    // Resizes and places a screen-space root's rect for this screen and camera.
    void UpdateRootRect();

    // Live canvases, active and enabled, in creation order.
    static std::vector<Canvas*> ActiveCanvases();
    // Scalers, root rects, rect syncing and layout of every active canvas, now.
    static void ForceUpdateCanvases();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    bool hidden_ = false;
};

}  // namespace engine
