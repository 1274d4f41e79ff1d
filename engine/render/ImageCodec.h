#pragma once
// Image files to RGBA8 pixels and back. The engine and the game stay free of any image library:
// the window build installs its codec (engine/window/SdlImageCodec); a build without one fails
// to encode or decode with a message saying so.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, rows from the top
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // `rgba` holds width * height * 4 bytes; throws std::runtime_error when it cannot be encoded.
    virtual std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) const = 0;
    // A PNG (or another format the codec knows); throws std::runtime_error on bad data.
    virtual DecodedImage Decode(std::span<const uint8_t> bytes) const = 0;

    static void Install(std::shared_ptr<const ImageCodec> codec);
    // The installed codec; throws std::runtime_error when there is none.
    static const ImageCodec& Current();
};

}  // namespace engine
