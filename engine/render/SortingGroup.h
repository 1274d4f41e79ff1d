#pragma once
// Draws every renderer below it as one unit, placed by the group's own layer and order; inside the
// group, renderers sort by their own layer and order. Groups nest.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Component {
public:
    SortingGroup();
    ~SortingGroup() override;
    bool WantsUpdates() const override { return false; }

    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Groups alive; while 0 the render system skips the walk up the hierarchy.
    static int liveCount();

private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
