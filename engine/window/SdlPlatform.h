#pragma once
// The platform module built on SDL2 and libcurl: what librowfall_platform.so hands the executable,
// and what a program that links engine/window itself gives PlatformModule::Provide.
#include "engine/platform/PlatformModule.h"

namespace engine {

class SdlPlatform final : public PlatformModule {
public:
    std::unique_ptr<GameWindow> OpenWindow(const WindowOptions& options, std::string* whyNot) override;
    std::unique_ptr<IAudioBackend> OpenAudio(std::string* error) override;
    std::shared_ptr<const ImageCodec> Images() override;
    WebResponse Fetch(const std::string& url, double timeoutSeconds, const std::atomic<bool>& stop) override;

    static SdlPlatform& Instance();
};

}  // namespace engine

// The shared library's entry, looked up by name (PlatformModule::kEntry).
extern "C" engine::PlatformModule* rowfall_platform_module();
