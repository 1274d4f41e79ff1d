#include "framework/PairManager.h"

#include <cmath>

float PairManager::TinhDoDaiDuongVuongGoc(glm::vec2 diemA, glm::vec2 diemB, glm::vec2 diemChieuVuongGoc) {
    // The cross-product form equals |s * P.x - P.y + intercept| / sqrt(1 + s^2) wherever the slope
    // s exists, and stays finite for a vertical line, where the slope form divides by zero.
    const glm::vec2 ab = diemB - diemA;
    const glm::vec2 ap = diemChieuVuongGoc - diemA;
    const float length = std::sqrt(ab.x * ab.x + ab.y * ab.y);
    if (length == 0.0f) return std::sqrt(ap.x * ap.x + ap.y * ap.y);
    return std::fabs(ab.x * ap.y - ab.y * ap.x) / length;
}
