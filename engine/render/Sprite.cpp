#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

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

void Sprite::SetPixels(std::vector<uint8_t> rgba) {
    const size_t expected = static_cast<size_t>(pixelWidth_) * static_cast<size_t>(pixelHeight_) * 4;
    if (rgba.size() != expected) {
        Debug::LogWarning("Sprite " + name_ + ": pixel data of the wrong size ignored");
        return;
    }
    pixels_ = std::move(rgba);
}

}  // namespace engine
