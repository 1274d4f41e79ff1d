#pragma once
// The backend in use, shared by every audio source. The null backend until another is installed;
// installing one forgets the voices of the previous one (sources notice by the generation).
#include <memory>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class NullAudioBackend;

class Audio {
public:
    static IAudioBackend& backend();
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // Installs a fresh null backend and returns it (tests, headless).
    static NullAudioBackend& UseNullBackend();
    // The installed backend when it is the null one, else null.
    static NullAudioBackend* nullBackend();
    static uint64_t generation();
    // Hooks the backend's Update into the end of every frame, once per world.
    static void EnsureFrameHook();
};

}  // namespace engine
