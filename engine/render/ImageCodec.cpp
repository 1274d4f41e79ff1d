#include "engine/render/ImageCodec.h"

#include <stdexcept>

namespace engine {
namespace {

// A platform service like the window itself, so it outlives engine resets.
std::shared_ptr<const ImageCodec>& Installed() {
    static std::shared_ptr<const ImageCodec> codec;
    return codec;
}

}  // namespace

void ImageCodec::Install(std::shared_ptr<const ImageCodec> codec) {
    Installed() = std::move(codec);
}

const ImageCodec& ImageCodec::Current() {
    if (!Installed()) throw std::runtime_error("no image codec in this build");
    return *Installed();
}

}  // namespace engine
