/*
 * Supplies the engine with its window, sound, image codec and web transfer by forwarding each
 * request to the SDL or curl implementation. One shared SdlPlatform serves them, reached through
 * the C function at the end.
 */
#include "engine/window/SdlPlatform.h"

#include "engine/net/CurlTransfer.h"
#include "engine/window/SdlAudioBackend.h"
#include "engine/window/SdlImageCodec.h"
#include "engine/window/SdlWindow.h"

namespace engine {

std::unique_ptr<GameWindow> SdlPlatform::OpenWindow(const WindowOptions& options, std::string* whyNot) {
    return SdlWindow::Open(options, whyNot);
}

std::unique_ptr<IAudioBackend> SdlPlatform::OpenAudio(std::string* error) {
    return SdlAudioBackend::Open(error);
}

std::shared_ptr<const ImageCodec> SdlPlatform::Images() {
    static const std::shared_ptr<const ImageCodec> codec = std::make_shared<SdlImageCodec>();
    return codec;
}

WebResponse SdlPlatform::Fetch(const std::string& url, double timeoutSeconds, const std::atomic<bool>& stop) {
    return CurlTransfer(url, timeoutSeconds, stop);
}

SdlPlatform& SdlPlatform::Instance() {
    static SdlPlatform platform;
    return platform;
}

}  // namespace engine

// C linkage keeps the symbol unmangled, so it can be looked up by name. The module is a static
// object: callers must not delete it.
extern "C" engine::PlatformModule* rowfall_platform_module() {
    return &engine::SdlPlatform::Instance();
}
