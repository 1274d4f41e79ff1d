/*
 * Keeps one process-wide backend behind a function-local static and makes a null one on first use,
 * so callers need no setup. Every install raises a generation number; audio sources compare it
 * with their stored copy to learn that their voice ids belong to a replaced backend.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The backend is the platform's device: it outlives worlds.
struct State {
    std::unique_ptr<IAudioBackend> backend;
    uint64_t generation = 1;
};
State& S() {
    static State s;
    return s;
}
// Per world: whether the frame hook is registered.
struct Hooked {
    bool done = false;
};
}  // namespace

IAudioBackend& Audio::backend() {
    State& s = S();
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
    return *s.backend;
}

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    State& s = S();
    // A null argument installs the null backend, so the pointer is never left empty here.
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
    bool& hooked = World::Current().Get<Hooked>().done;
    if (hooked) return;
    hooked = true;
    // The lambda looks the backend up each frame, so one installed later is updated without
    // another hook.
    Engine::AddSystem(Phase::EndOfFrame, "audio", [] { Audio::backend().Update(); });
}

}  // namespace engine
