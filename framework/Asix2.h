#pragma once
// Projection planes of the vector helpers.
namespace Kestor::GameCore {

enum class Asix2 : int {
    XY = 0,
    XZ = 1,
    YZ = 2,
};

}  // namespace Kestor::GameCore
