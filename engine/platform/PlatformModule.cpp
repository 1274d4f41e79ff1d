/*
 * Finds the platform module, loading its shared library at most once, and routes image coding and
 * web fetches through it. One mutex-guarded record holds the module, whether a load was tried and
 * why it failed, so later calls report the same reason. InstallOnDemand only registers a codec and
 * a transport; the library is opened when one of them is first used.
 */
#include "engine/platform/PlatformModule.h"

#include <dlfcn.h>

#include <bit>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

struct Loaded {
    std::mutex mutex;
    PlatformModule* module = nullptr;
    bool tried = false;
    std::string failure;
};

Loaded& L() {
    static Loaded loaded;
    return loaded;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(".") : exe.parent_path();
}

// Never closed: SDL and libcurl keep threads and exit handlers of their own.
void Load(Loaded& l) {
    // Set before the early returns, so a failed load is final and not repeated on each call.
    l.tried = true;
    const std::filesystem::path file = ExecutableFolder() / PlatformModule::kFileName;
    // RTLD_NOW makes missing symbols fail here, where the reason can be reported, not at some
    // later call.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        l.failure =
            "cannot load the window, sound and web library: " + std::string(why ? why : file.string());
        return;
    }
    void* entry = ::dlsym(handle, PlatformModule::kEntry);
    if (!entry) {
        l.failure = file.string() + " has no " + PlatformModule::kEntry;
        return;
    }
    l.module = std::bit_cast<PlatformModule* (*)()>(entry)();
    if (!l.module) l.failure = file.string() + " gave no platform module";
}

// Decodes and encodes through the module's codec, loading the module on first use.
class OnDemandCodec final : public ImageCodec {
public:
    std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) const override {
        return Real().EncodePng(width, height, rgba);
    }
    DecodedImage Decode(std::span<const uint8_t> bytes) const override { return Real().Decode(bytes); }

private:
    const ImageCodec& Real() const {
        // The lock covers only the lookup; encoding and decoding run after it is released. A
        // failed lookup throws and leaves real_ empty, so the next call asks again and can still
        // find a module provided since.
        std::lock_guard lock(mutex_);
        if (!real_) {
            std::string error;
            PlatformModule* module = PlatformModule::Get(&error);
            if (!module) throw std::runtime_error("no image codec: " + error);
            real_ = module->Images();
        }
        return *real_;
    }
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const ImageCodec> real_;
};

}  // namespace

PlatformModule* PlatformModule::Get(std::string* error) {
    Loaded& l = L();
    std::lock_guard lock(l.mutex);
    if (!l.module && !l.tried) Load(l);
    if (!l.module && error) *error = l.failure;
    return l.module;
}

void PlatformModule::Provide(PlatformModule* linked) {
    Loaded& l = L();
    std::lock_guard lock(l.mutex);
    // Replaces a loaded module too, and works after a failed load because Get tests the module
    // before the tried flag. A codec already held by OnDemandCodec stays the earlier module's.
    l.module = linked;
}

void PlatformModule::InstallOnDemand() {
    ImageCodec::Install(std::make_shared<OnDemandCodec>());
    WebRequest::SetTransport(
        [](const std::string& url, double timeoutSeconds, const std::atomic<bool>& stop) {
            std::string error;
            if (PlatformModule* module = Get(&error)) return module->Fetch(url, timeoutSeconds, stop);
            WebResponse r;
            // A missing module becomes a failed response, while the codec above throws.
            r.result = WebResponse::Result::ConnectionError;
            r.error = error;
            return r;
        });
}

}  // namespace engine
