#pragma once
// The debug options in the window's debug panel (engine/window's overlay, F1): one collapsing
// section per category, actions as buttons, flags as check boxes, numbers as fields; an item
// property as its name, typed in. A refused value leaves the property as it was and says why.
#include "debug/OptionRegistry.h"

namespace debugtools {

class DebugPanel {
public:
    // Shows these options in the window's panel from now on; they must outlive the window.
    static void Install(const OptionRegistry& options);
    // Builds the panel's content for the current frame (inside the panel's window).
    static void Draw(const OptionRegistry& options);
};

}  // namespace debugtools
