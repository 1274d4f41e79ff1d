#include "engine/render/SortingLayer.h"

namespace engine {
namespace {

// Ids are what renderers store; values are the draw order. Default keeps id 0 so a
// zero-initialised renderer sits on it.
const std::vector<SortingLayer::Layer> kLayers = {
    {1, "Background", 0}, {0, "Default", 1}, {2, "Character", 2}, {3, "Foreground", 3}, {4, "UI", 4},
};

const SortingLayer::Layer* ById(int id) {
    for (auto& l : kLayers)
        if (l.id == id) return &l;
    return nullptr;
}

}  // namespace

const std::vector<SortingLayer::Layer>& SortingLayer::layers() {
    return kLayers;
}

int SortingLayer::NameToID(std::string_view name) {
    for (auto& l : kLayers)
        if (l.name == name) return l.id;
    return kInvalidID;
}

std::string SortingLayer::IDToName(int id) {
    const Layer* l = ById(id);
    return l ? l->name : std::string();
}

bool SortingLayer::IsValid(int id) {
    return ById(id) != nullptr;
}

int SortingLayer::DefaultID() {
    return 0;
}

int SortingLayer::GetLayerValueFromID(int id) {
    const Layer* l = ById(id);
    return l ? l->value : ById(DefaultID())->value;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    return GetLayerValueFromID(NameToID(name));
}

}  // namespace engine
