#pragma once
// The images of the reward wheel and of the effects around it: the cells, the light over a cell,
// the arrow, the confetti, the fireworks of a bonus level and its coin shower.
#include <vector>

#include "art/ArtGenerator.h"

namespace art {

inline constexpr const char* kWheelCell = "wheel_cell";
inline constexpr const char* kWheelLight = "wheel_light";
inline constexpr const char* kWheelArrow = "wheel_arrow";
inline constexpr const char* kWheelHub = "wheel_hub";

std::vector<ArtDescription> WheelArtDescriptions();

}  // namespace art
