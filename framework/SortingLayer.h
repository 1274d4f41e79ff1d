#pragma once
// Named sorting layers and the draw orders of units and effects within them.
#include <map>
#include <string>

#include "framework/EnumValues.h"

enum class SortingLayerID : int {
    Character = 0,
    UI = 1,
    Background = 2,
    Foreground = 3,
};

template <>
struct EnumValueList<SortingLayerID> {
    static constexpr std::array values{SortingLayerID::Character, SortingLayerID::UI,
                                       SortingLayerID::Background, SortingLayerID::Foreground};
};

namespace Kestor::GameCore {

struct SortingLayerAndOrder {
    SortingLayerAndOrder(int layerID_, int order_) : layerID(layerID_), order(order_) {}
    int layerID;
    int order;
};

}  // namespace Kestor::GameCore

namespace engine {
class Renderer;
class SortingGroup;
}  // namespace engine

class MySortingLayer {
public:
    static constexpr int CharacterBackOrder = 0;
    static constexpr int CharacterNormalOrder = 10;
    static constexpr int CharacterAttackOrder = 20;
    static constexpr int SkillFrontPlayerOrder = 30;
    static constexpr int ForegroundEffectOrder = 100;

    // The engine's sorting-layer name of each id; empty for a value outside the table.
    static const std::map<SortingLayerID, std::string>& layerDic();
    static std::string Get(SortingLayerID id);

    // Defined with the rendering layer (MySortingLayer.cpp).
    static void SetSortingLayer(engine::Renderer* r, SortingLayerID layerID, int order);
    static void SetSortingLayer(engine::SortingGroup* group, SortingLayerID layerID, int order);
};
