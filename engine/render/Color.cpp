/*
 * Blends alpha like the other components: 0.2 to 0.6 at t 0.25 gives 0.3.
 */
#include "engine/render/Color.h"

#include <algorithm>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
