/*
 * Keeps an image as one byte buffer whose length is width times height times the bytes per pixel
 * of its format. The constructor sizes and zeroes it, SetPixels swaps in a buffer of equal length,
 * and LoadImage replaces size, format and buffer together. PNG work goes to the installed codec,
 * which exchanges four bytes per pixel, so alpha data is widened before encoding.
 */
#include "framework/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/ImageCodec.h"

namespace {

size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Alpha8 ? 1 : 4;
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > Texture2D::kMaxSide || height > Texture2D::kMaxSide)
        throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " out of range");
}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The decoder allocates the whole image before we see it: check the declared size first.
void CheckPngHeader(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature, the first chunk's length and type, and both sides, so the
    // reads at offsets 16 and 20 stay in bounds.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("not a PNG image");
    const uint32_t w = BigEndian32(bytes.data() + 16);
    const uint32_t h = BigEndian32(bytes.data() + 20);
    if (w < 1 || h < 1 || w > Texture2D::kMaxSide || h > Texture2D::kMaxSide)
        throw std::runtime_error("PNG image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipChain_(mipChain) {
    // Must precede the allocation: a negative side cast to size_t would ask for an enormous
    // buffer.
    CheckSize(width, height);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format), 0);
}

int Texture2D::mipmapCount() const {
    if (!mipChain_) return 1;
    int levels = 1;
    // Integer halving rounds down: a longer side of 100 goes 50, 25, 12, 6, 3, 1, which makes 7
    // levels.
    for (int side = std::max(width_, height_); side > 1; side /= 2) ++levels;
    return levels;
}

void Texture2D::SetPixels(std::vector<uint8_t> data) {
    if (data.size() != pixels_.size())
        throw std::invalid_argument("expected " + std::to_string(pixels_.size()) + " bytes of pixels, got " +
                                    std::to_string(data.size()));
    pixels_ = std::move(data);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (format_ == TextureFormat::Alpha8) {
        // The codec takes RGBA: an alpha texture is written as black with its alpha.
        std::vector<uint8_t> expanded(pixels_.size() * 4, 0);
        // Alpha is the fourth byte of each group, so pixel 2 lands at byte 11.
        for (size_t i = 0; i < pixels_.size(); ++i) expanded[i * 4 + 3] = pixels_[i];
        return engine::ImageCodec::Current().EncodePng(width_, height_, expanded);
    }
    return engine::ImageCodec::Current().EncodePng(width_, height_, pixels_);
}

void Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    CheckPngHeader(bytes);
    engine::DecodedImage image = engine::ImageCodec::Current().Decode(bytes);
    CheckSize(image.width, image.height);
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        throw std::runtime_error("the image decoder gave a wrong number of pixels");
    // Every check that can throw comes before this first assignment, so a failed load changes
    // nothing. The mip chain setting is kept, and mipmapCount follows the new size.
    width_ = image.width;
    height_ = image.height;
    format_ = TextureFormat::RGBA32;
    pixels_ = std::move(image.pixels);
}
