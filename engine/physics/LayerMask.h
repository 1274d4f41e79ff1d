#pragma once
// The project's object layers (GameObject::layer) and masks of them. One table names them all.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Slot = 8;          // board cells
    static constexpr int Ground = 9;        // the plane under the board
    static constexpr int EnemyUnits = 10;   // named "Enemy"
    static constexpr int PlayerUnits = 11;  // named "Character"
    static constexpr int Count = 32;
};

class LayerMask {
public:
    static constexpr int Everything = ~0;
    static constexpr int Nothing = 0;

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside [0, 32).
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Bit(int layer) { return layer >= 0 && layer < Layers::Count ? int(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine
