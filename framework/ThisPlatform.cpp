#include "framework/ThisPlatform.h"

#include <cmath>

#include "engine/core/Screen.h"

namespace {

float Ratio() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

}  // namespace

bool ThisPlatform::IsIphoneX() {
    return Ratio() >= 2.1f;
}

bool ThisPlatform::IsTablet() {
    // Ties go to the even thousandth; nearbyint follows the default to-nearest-even mode.
    const double thousandths = std::nearbyint(static_cast<double>(Ratio()) * 1000.0);
    return thousandths == 750.0;
}
