#pragma once
// An image in memory with its PNG form, for the save folder's picture files: RGBA8, or a single
// alpha channel. Encoding and decoding go through the installed engine::ImageCodec (the window
// build's SDL2_image).
#include <cstdint>
#include <span>
#include <vector>

enum class TextureFormat {
    RGBA32,  // four bytes a pixel
    Alpha8,  // one byte a pixel: alpha only
};

class Texture2D {
public:
    // Sides of 1 to kMaxSide pixels (std::invalid_argument otherwise); every pixel transparent black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // 1 without a mip chain; with one, a level for each halving of the longer side down to 1 pixel.
    int mipmapCount() const;
    // Row by row from the top, in the texture's format.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Exactly width * height pixels in the texture's format (std::invalid_argument otherwise).
    void SetPixels(std::vector<uint8_t> data);

    // An alpha-only texture is written as black with its alpha. Throws std::runtime_error when the
    // image cannot be encoded.
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and pixels with the decoded image (PNG or another format the loader knows),
    // which is RGBA32 from then on; throws std::runtime_error on bad data, leaving the texture as
    // it was.
    void LoadImage(std::span<const uint8_t> bytes);

    static constexpr int kMaxSide = 16384;

private:
    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    std::vector<uint8_t> pixels_;
};
