/*
 * Describes an image and holds its pixels, given directly or made on first read. Both routes pass
 * through Fits, which refuses data of the wrong size. Setting either one discards the other.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// A pixelsPerUnit that is not above 0 becomes 100, so size() never divides by zero.
Sprite::Sprite(std::string name, int pixelWidth, int pixelHeight, float pixelsPerUnit, glm::vec2 pivot)
    : name_(std::move(name)),
      texture_(name_),
      pixelWidth_(std::max(0, pixelWidth)),
      pixelHeight_(std::max(0, pixelHeight)),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      pivot_(pivot) {}

glm::vec2 Sprite::size() const {
    return {static_cast<float>(pixelWidth_) / pixelsPerUnit_,
            static_cast<float>(pixelHeight_) / pixelsPerUnit_};
}

const std::vector<uint8_t>& Sprite::pixels() const {
    if (pixelSource_) {
        // Taken out first: a source is run once, even if what it gives is refused.
        auto source = std::move(pixelSource_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        pixelSource_ = nullptr;
        std::vector<uint8_t> rgba = source();
        if (Fits(rgba)) pixels_ = std::move(rgba);
    }
    return pixels_;
}

void Sprite::SetPixels(std::vector<uint8_t> rgba) {
    pixelSource_ = nullptr;
    if (Fits(rgba)) pixels_ = std::move(rgba);
}

bool Sprite::Fits(const std::vector<uint8_t>& rgba) const {
    // Four bytes per pixel: 16 by 8 needs 512. Casting before multiplying avoids int overflow.
    const size_t expected = static_cast<size_t>(pixelWidth_) * static_cast<size_t>(pixelHeight_) * 4;
    if (rgba.size() == expected) return true;
    Debug::LogWarning("Sprite " + name_ + ": pixel data of the wrong size ignored");
    return false;
}

void Sprite::SetPixelSource(std::function<std::vector<uint8_t>()> source) {
    pixels_.clear();
    pixelSource_ = std::move(source);
}

}  // namespace engine
