#include "data/GridCreator.h"

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "engine/core/Resources.h"

namespace {

std::shared_ptr<const GridCreator>& Slot() {
    static std::shared_ptr<const GridCreator> instance;
    return instance;
}

}  // namespace

const GridCreator& GridCreator::Instance() {
    auto& slot = Slot();
    if (!slot) slot = engine::Resources::Load<GridCreator>("Managers/GridCreator");
    return *slot;
}

void GridCreator::SetInstance(std::shared_ptr<const GridCreator> instance) {
    Slot() = std::move(instance);
}

void from_json(const nlohmann::json& j, GridCreator& g) {
    engine::ReadField(j, "meelesMergeOrder", g.meelesMergeOrder);
    engine::ReadField(j, "rangesMergeOrder", g.rangesMergeOrder);
    engine::ReadOptionalField(j, "listPlayerQuanID", g.listPlayerQuanID);
}
