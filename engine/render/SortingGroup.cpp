#include "engine/render/SortingGroup.h"

#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {
int g_live = 0;
}

SortingGroup::SortingGroup() : sortingLayerID_(SortingLayer::DefaultID()) {
    ++g_live;
}
SortingGroup::~SortingGroup() {
    --g_live;
}

int SortingGroup::liveCount() {
    return g_live;
}

std::string SortingGroup::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID_);
}

void SortingGroup::SetSortingLayerName(std::string_view name) {
    int id = SortingLayer::NameToID(name);
    if (id == SortingLayer::kInvalidID) {
        Debug::LogWarning("Unknown sorting layer \"" + std::string(name) + "\"; using \"Default\"");
        id = SortingLayer::DefaultID();
    }
    sortingLayerID_ = id;
}

void SortingGroup::SetSortingLayerID(int id) {
    if (!SortingLayer::IsValid(id)) {
        Debug::LogWarning("Unknown sorting layer id " + std::to_string(id) + "; using \"Default\"");
        id = SortingLayer::DefaultID();
    }
    sortingLayerID_ = id;
}

}  // namespace engine
