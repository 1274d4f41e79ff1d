#pragma once
// Hooks the interface into the frame: pointer events in the input phase, draw items through a
// render submitter (after the world renderers). Canvases install it when they are created, and
// again after an engine reset.
namespace engine {

class UiModule {
public:
    static void Install();
};

}  // namespace engine
