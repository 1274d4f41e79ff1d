#pragma once
// An RGBA8 image in memory with its PNG form, for the save folder's picture files.
// Encoding and decoding go through the installed engine::ImageCodec (the window build's SDL2_image).
#include <cstdint>
#include <span>
#include <vector>

class Texture2D {
public:
    // Sides of 1 to kMaxSide pixels (std::invalid_argument otherwise); every pixel transparent black.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row by row from the top, four bytes a pixel.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Exactly width * height * 4 bytes (std::invalid_argument otherwise).
    void SetPixels(std::vector<uint8_t> rgba);

    // Throws std::runtime_error when the image cannot be encoded.
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with the decoded image (PNG or another format the loader knows);
    // throws std::runtime_error on bad data, leaving the texture as it was.
    void LoadImage(std::span<const uint8_t> bytes);

    static constexpr int kMaxSide = 16384;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};
