#include "engine/render/SortingGroup.h"

#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {
int g_live = 0;
}

SortingGroup::SortingGroup() {
    ++g_live;
}
SortingGroup::~SortingGroup() {
    --g_live;
}

int SortingGroup::liveCount() {
    return g_live;
}

}  // namespace engine
