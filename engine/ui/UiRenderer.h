#pragma once
// Adds the interface's draw items to a frame: every graphic of every drawn canvas, in screen
// pixels, with the canvas's view (its camera, or the overlay), sorting layer and order, and the
// hierarchy position as the sequence. Colours carry the canvas-group alpha; fully transparent
// items are left out.
namespace engine {

class RenderFrame;

class UiRenderer {
public:
    static void Submit(RenderFrame& frame);
};

}  // namespace engine
