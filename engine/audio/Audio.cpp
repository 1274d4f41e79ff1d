#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
struct State {
    std::unique_ptr<IAudioBackend> backend;
    uint64_t generation = 1;
    bool hooked = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

IAudioBackend& Audio::backend() {
    State& s = S();
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
    return *s.backend;
}

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    State& s = S();
    s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++s.generation;
}

NullAudioBackend& Audio::UseNullBackend() {
    auto b = std::make_unique<NullAudioBackend>();
    NullAudioBackend& ref = *b;
    SetBackend(std::move(b));
    return ref;
}

NullAudioBackend* Audio::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(&backend());
}

uint64_t Audio::generation() {
    return S().generation;
}

void Audio::EnsureFrameHook() {
    State& s = S();
    if (s.hooked || Engine::isResetting()) return;
    s.hooked = true;
    Engine::AddSystem(Phase::EndOfFrame, "audio", [] { Audio::backend().Update(); });
    Engine::AddResetHook([] { S().hooked = false; });
}

}  // namespace engine
