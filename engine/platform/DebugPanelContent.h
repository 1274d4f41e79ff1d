#pragma once
// What the window's debug panel shows, set by the debug tools. Kept apart from the overlay that
// draws it, so that setting it needs no window library.
#include <functional>

namespace engine {

class DebugPanelContent {
public:
    // An empty function restores the empty panel.
    static void Set(std::function<void()> content);
    static const std::function<void()>& Get();
};

}  // namespace engine
