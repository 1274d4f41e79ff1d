#pragma once
// Draws every renderer below it as one unit, placed by the group's own layer and order; inside the
// group, renderers sort by their own layer and order. Groups nest.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

#include "engine/render/SortingProperties.h"

namespace engine {

class SortingGroup : public Component, public SortingProperties {
public:
    SortingGroup();
    ~SortingGroup() override;
    bool WantsUpdates() const override { return false; }

    // Groups alive; while 0 the render system skips the walk up the hierarchy.
    static int liveCount();

private:
};

}  // namespace engine
