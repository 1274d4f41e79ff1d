/*
 * Stateless float arithmetic on glm vectors, with angles in degrees, counter-clockwise from the x
 * axis. To2D and To3D undo each other when given the same plane and inverse flag and the dropped
 * coordinate as z.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "framework/Utils.h"

namespace Kestor::GameCore {

// The vector is the difference between two points, and the limit is inclusive: (3, 4) passes for
// 5, since 25 <= 25. A negative limit fails in the box test, before squaring would hide its sign.
bool Utils::DistanceIsLessThen(glm::vec2 vector, float maxDistance) {
    // The box test first: most far points fail it without a multiplication.
    if (std::fabs(vector.x) > maxDistance || std::fabs(vector.y) > maxDistance) return false;
    return vector.x * vector.x + vector.y * vector.y <= maxDistance * maxDistance;
}

glm::vec2 Utils::To2D(glm::vec3 original, Asix2 plane, bool inverse) {
    glm::vec2 v;
    switch (plane) {
        case Asix2::XY:
            v = {original.x, original.y};
            break;
        case Asix2::XZ:
            v = {original.x, original.z};
            break;
        case Asix2::YZ:
            v = {original.y, original.z};
            break;
        default:
            return glm::vec2(0.0f);
    }
    return inverse ? glm::vec2(v.y, v.x) : v;
}

// z is the coordinate off the plane, whichever axis that is: (1, 2) with z 5 on XZ gives (1, 5,
// 2), and with inverse (2, 5, 1).
glm::vec3 Utils::To3D(glm::vec2 original, float z, Asix2 plane, bool inverse) {
    const glm::vec2 v = inverse ? glm::vec2(original.y, original.x) : original;
    switch (plane) {
        case Asix2::XY:
            return {v.x, v.y, z};
        case Asix2::XZ:
            return {v.x, z, v.y};
        case Asix2::YZ:
            return {z, v.x, v.y};
        default:
            return glm::vec3(0.0f);
    }
}

glm::vec3 Utils::Scale(glm::vec3 original, float x, float y, float z) {
    return original * glm::vec3(x, y, z);
}

glm::vec2 Utils::Rotate(glm::vec2 v, float angle) {
    const float radians = angle * 3.14159265358979f / 180.0f;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {cos * v.x - sin * v.y, cos * v.y + sin * v.x};
}

// The arc cosine only covers 0 to 180, so the sign of y picks the half: (0, 1) gives 90, (0, -1)
// gives 360 - 90 = 270.
float Utils::Angle(glm::vec2 vector) {
    const float sqrLength = vector.x * vector.x + vector.y * vector.y;
    // Too short to have a direction: no angle from the axis, but still mirrored below it.
    float unsignedAngle = 0.0f;
    if (sqrLength >= 1e-15f) {
        // Rounding can push the ratio just past 1, where acos would return NaN.
        const float cosine = std::fmax(-1.0f, std::fmin(1.0f, vector.x / std::sqrt(sqrLength)));
        unsignedAngle = std::acos(cosine) * 180.0f / 3.14159265358979f;
    }
    return vector.y < 0 ? 360.0f - unsignedAngle : unsignedAngle;
}

}  // namespace Kestor::GameCore
