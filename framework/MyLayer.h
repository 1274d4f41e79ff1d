#pragma once
// Object layers by id, and setting a layer over a whole hierarchy.
#include <map>
#include <string>

#include "framework/EnumValues.h"

namespace engine {
class GameObject;
}

enum class LayerID : int {
    Character = 0,
    Enemy = 1,
};

template <>
struct EnumValueList<LayerID> {
    static constexpr std::array values{LayerID::Character, LayerID::Enemy};
};

class MyLayer {
public:
    // The engine's layer name of each id; empty for a value outside the table.
    static const std::map<LayerID, std::string>& layerDic();
    static std::string Get(LayerID id);
    // The engine layer number on o and all its descendants, depth first.
    static void SetLayerRecursive(engine::GameObject* o, int layer);
    // The same with the engine layer named for layer; a value outside the table changes nothing.
    static void SetLayerRecursive(engine::GameObject* o, LayerID layer);
};
