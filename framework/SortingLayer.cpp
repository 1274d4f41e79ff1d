/*
 * Looks up a layer's name in a constant table built once on first use; the lookup probes with
 * find, so an unlisted id yields an empty string and adds no entry.
 */
#include "framework/SortingLayer.h"

const std::map<SortingLayerID, std::string>& MySortingLayer::layerDic() {
    static const std::map<SortingLayerID, std::string> table{
        {SortingLayerID::Character, "Character"},
        {SortingLayerID::UI, "UI"},
        {SortingLayerID::Background, "Background"},
        {SortingLayerID::Foreground, "Foreground"},
    };
    return table;
}

std::string MySortingLayer::Get(SortingLayerID id) {
    const auto& table = layerDic();
    auto it = table.find(id);
    return it == table.end() ? std::string() : it->second;
}
