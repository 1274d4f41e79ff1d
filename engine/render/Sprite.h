#pragma once
// A named image asset: its size in pixels, pixels per world unit and pivot. The pixels themselves
// are optional (generated art fills them; the null backend never needs them).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Sprite {
public:
    Sprite(std::string name, int pixelWidth, int pixelHeight, float pixelsPerUnit = 100.0f,
           glm::vec2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return name_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Normalised: (0, 0) bottom-left, (1, 1) top-right.
    const glm::vec2& pivot() const { return pivot_; }
    // Size in world units at scale 1.
    glm::vec2 size() const;

    // RGBA8, row by row from the top; empty when the image lives only in a backend. A pixel source
    // runs on the first read, so pixels nothing reads (headless, images never drawn) are never made.
    const std::vector<uint8_t>& pixels() const;
    void SetPixels(std::vector<uint8_t> rgba);
    void SetPixelSource(std::function<std::vector<uint8_t>()> source);
    // Name of the image (file or generated texture) the backend loads; defaults to the sprite name.
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    // A part that a mirrored drawing still shows the right way round (a label on a figure),
    // normalised like DrawItem::uvRect (x, y, w, h from the bottom-left).
    const std::optional<glm::vec4>& uprightRect() const { return uprightRect_; }
    void SetUprightRect(glm::vec4 rect) { uprightRect_ = rect; }

private:
    bool Fits(const std::vector<uint8_t>& rgba) const;  // warns when not

    std::string name_;
    std::string texture_;
    int pixelWidth_;
    int pixelHeight_;
    float pixelsPerUnit_;
    glm::vec2 pivot_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<std::vector<uint8_t>()> pixelSource_;
    std::optional<glm::vec4> uprightRect_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
