#pragma once
// Sizes its own rect to what its content prefers (the layout group or text on the same object),
// per axis. A list's content grows with its cells this way.
#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    bool WantsUpdates() const override { return false; }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (the canvas update pass calls it before the groups lay out).
    void SetLayout();
};

}  // namespace engine
