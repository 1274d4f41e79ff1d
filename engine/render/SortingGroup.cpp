/*
 * Constructor and destructor keep a per-world count of groups, disabled ones included, so that
 * sorting can skip its parent walk at zero.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SortingLayer.h"

namespace engine {
namespace {
struct LiveGroups {
    int count = 0;
};
int& Live() {
    return World::Current().Get<LiveGroups>().count;
}
}  // namespace

SortingGroup::SortingGroup() {
    ++Live();
}
SortingGroup::~SortingGroup() {
    --Live();
}

int SortingGroup::liveCount() {
    return Live();
}

}  // namespace engine
