#pragma once
// PNG encoding and image decoding through SDL2_image, for engine::ImageCodec.
#include "engine/render/ImageCodec.h"

namespace engine {

class SdlImageCodec : public ImageCodec {
public:
    std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) const override;
    DecodedImage Decode(std::span<const uint8_t> bytes) const override;

    // Installs one as the current codec (needs no display and no SDL_Init).
    static void InstallAsCurrent();
};

}  // namespace engine
