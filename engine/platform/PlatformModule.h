#pragma once
// The platform layer that needs SDL2 (+ image, ttf, mixer) and libcurl: the window with its drawing,
// input and debug overlay, sound, image files and web fetches. It is built as a shared library
// next to the executable and loaded only when one of those is first asked for, so a headless run
// never maps the hundred-odd libraries behind them. A program that links engine/window itself
// (tests, tools) hands its module over with Provide instead.
#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/IAudioBackend.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/ImageCodec.h"

namespace engine {

class PlatformModule {
public:
    // Looked for in the executable's own folder.
    static constexpr const char* kFileName = "librowfall_platform.so";
    // The module's extern "C" function that returns its PlatformModule.
    static constexpr const char* kEntry = "rowfall_platform_module";

    virtual ~PlatformModule() = default;
    // Null, with the reason in whyNot, when no window can be shown.
    virtual std::unique_ptr<GameWindow> OpenWindow(const WindowOptions& options, std::string* whyNot) = 0;
    // Null, with the reason in error, when no audio device opens.
    virtual std::unique_ptr<IAudioBackend> OpenAudio(std::string* error) = 0;
    virtual std::shared_ptr<const ImageCodec> Images() = 0;
    // One blocking GET (from a web request's worker); `stop` set aborts it.
    virtual WebResponse Fetch(const std::string& url, double timeoutSeconds,
                              const std::atomic<bool>& stop) = 0;

    // The provided module, else the one loaded (once) from next to the executable; null, with the
    // reason in error, when it cannot be loaded.
    static PlatformModule* Get(std::string* error = nullptr);
    static void Provide(PlatformModule* linked);
    // Image files and web fetches go through the module, loaded on their first use.
    static void InstallOnDemand();
};

}  // namespace engine
