/*
 * Converts between layer numbers and names by searching one constant table, and builds bit masks
 * from names.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 9> kNames = {{
    {Layers::Default, "Default"},
    {Layers::TransparentFX, "TransparentFX"},
    {Layers::IgnoreRaycast, "Ignore Raycast"},
    {Layers::Water, "Water"},
    {Layers::UI, "UI"},
    {Layers::Slot, "Slot"},
    {Layers::Ground, "Ground"},
    {Layers::EnemyUnits, "Enemy"},
    {Layers::PlayerUnits, "Character"},
}};

}  // namespace

// The match is exact, including case and spaces: "Ignore Raycast" is found, "ignoreraycast" gives
// -1.
int LayerMask::NameToLayer(std::string_view name) {
    for (auto& [layer, n] : kNames)
        if (n == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (auto& [l, n] : kNames)
        if (l == layer) return std::string(n);
    return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name becomes -1, for which Bit gives 0. "Slot" and "Ground" give 256 | 512 = 768.
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace engine
