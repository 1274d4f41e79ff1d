/*
 * Holds a layer id that is valid from construction on, because both setters replace an unknown
 * layer with the default before storing it.
 */
#include "engine/render/SortingProperties.h"

#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"

namespace engine {

SortingProperties::SortingProperties() : sortingLayerID_(SortingLayer::DefaultID()) {}

std::string SortingProperties::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}

void SortingProperties::SetSortingLayerName(std::string_view name) {
    int id = SortingLayer::NameToID(name);
    if (id == SortingLayer::kInvalidID) {
        Debug::LogWarning("Unknown sorting layer \"" + std::string(name) + "\"; using \"Default\"");
        id = SortingLayer::DefaultID();
    }
    sortingLayerID_ = id;
}

// Id 3 is stored as it is; id 7 matches no layer, so a warning is logged and 0 is stored.
void SortingProperties::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Debug::LogWarning("Unknown sorting layer id " + std::to_string(id) + "; using \"Default\"");
        id = SortingLayer::DefaultID();
    }
    sortingLayerID_ = id;
}

}  // namespace engine
