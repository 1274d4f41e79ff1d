#include "screens/MenuScene.h"

#include <cfenv>
#include <cmath>

#include "engine/core/Screen.h"

bool MenuScene::IsTablet() {
    return IsTablet(engine::Screen::width(), engine::Screen::height());
}

bool MenuScene::IsTablet(int width, int height) {
    if (height == 0) return false;
    // The ratio is a float; the rounding to hundredths is done in double, halves to even.
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double hundredths = std::nearbyint(static_cast<double>(ratio) * 100.0);
    std::fesetround(mode);
    return hundredths == 75.0;
}
