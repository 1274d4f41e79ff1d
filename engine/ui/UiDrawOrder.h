#pragma once
// The interface's draw order, shared by drawing and hit-testing: one batch per sorting canvas
// (a root canvas, or a nested one that overrides sorting), batches back to front, and inside a
// batch the graphics in hierarchy order.
#include <vector>

#include "engine/ui/CanvasGroup.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

struct UiEntry {
    Graphic* graphic = nullptr;
    GroupState group;
};

struct UiBatch {
    Canvas* canvas = nullptr;
    const Camera* camera = nullptr;  // null: drawn over every camera, in pixels
    std::vector<UiEntry> entries;
};

// Batches of active canvases that are drawn this frame, back to front; hidden canvases and
// everything under them are left out.
std::vector<UiBatch> CollectUiBatches();

}  // namespace engine
