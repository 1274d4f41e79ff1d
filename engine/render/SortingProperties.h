#pragma once
// The sorting layer and order shared by renderers, sorting groups and canvases.
#include <string>
#include <string_view>

namespace engine {

class SortingProperties {
public:
    SortingProperties();

    // An unknown name or id logs a warning and puts it on "Default".
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    int sortingLayerID_;
    int sortingOrder_ = 0;
};

}  // namespace engine
