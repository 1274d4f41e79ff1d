/*
 * Plays voices on SDL_mixer channels and keeps its own books beside the mixer's. voices_ holds the
 * state of each voice and owner_ names the voice on each channel; a voice is live only while the
 * two agree, which Live checks. Play first runs Update to release ended voices, then gets a cached
 * chunk from Chunk and a channel from StartChannel. Positions are computed from clock_ and not
 * asked of the mixer, so they depend on started and pausedAt being adjusted at each pause, resume
 * and restart.
 */
#include "engine/window/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/window/QuietStderr.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;
constexpr float kMaxSilence = 30.0f;  // seconds of silence made for a clip without samples

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A mono 16-bit WAV file in memory, for the mixer to load and convert to the device's format.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int frequency) {
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: of the 44 header bytes, 36 remain, plus
    // the samples.
    PutLe(out, 36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<uint32_t>(frequency), 4);
    // Bytes per second, then bytes per sample frame and bits per sample: 44100 Hz gives 88200, 2
    // and 16.
    PutLe(out, static_cast<uint32_t>(frequency * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, data, 4);
    for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

double SteadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error, std::function<double()> clock) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio");
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
            // No backend exists yet whose destructor would undo SDL_InitSubSystem, so it is undone
            // here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail("no audio device");
        }
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->clock_ = clock ? std::move(clock) : SteadyNow;
    // Sized by the count the mixer reports, so that a channel number can index owner_ directly.
    b->owner_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: channels stop before the chunks they play are freed, and the audio
    // subsystem goes last.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioBackend::Now() const {
    return clock_();
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (!clip->samples().empty() && clip->frequency() > 0) {
        const std::vector<uint8_t> wav = WavBytes(clip->samples(), clip->frequency());
        // The mixer decodes into its own buffer before it returns, so the local wav may go out of
        // scope. The final 1 makes it close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else if (!clip->file.empty()) {
        chunk = Mix_LoadWAV(clip->file.string().c_str());
    } else {
        const int rate = 8000;
        // A silent clip of 2.5 seconds becomes 20000 zero samples at 8000 Hz; the cap keeps the
        // largest at 240000.
        const float seconds = std::min(clip->length(), kMaxSilence);
        const std::vector<int16_t> silence(static_cast<size_t>(std::ceil(seconds * rate)), 0);
        const std::vector<uint8_t> wav = WavBytes(silence, rate);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) Debug::LogWarning("Sound " + clip->name() + " cannot play: " + Mix_GetError());
    // A failed load is stored as null too, so it is neither tried nor warned about again. Holding
    // the clip keeps its address, the key, from being reused by another clip.
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudioBackend::StartChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Starting from 32 channels, the pool doubles to 64, 128 and 256. Once it is full the result
    // stays negative and Play returns 0.
    if (channel < 0 && static_cast<int>(owner_.size()) < kMaxChannels) {
        const int more = std::min(kMaxChannels, static_cast<int>(owner_.size()) * 2);
        owner_.resize(static_cast<size_t>(Mix_AllocateChannels(more)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

VoiceId SdlAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return 0;
    Update();  // frees the channels of voices that ended
    Mix_Chunk* chunk = Chunk(request.clip);
    if (!chunk) return 0;
    const int channel = StartChannel(chunk, request.loop);
    if (channel < 0 || channel >= static_cast<int>(owner_.size())) return 0;
    // A volume of 0.5 becomes 64 of the mixer's 128. Volume belongs to the channel, so it must be
    // set on each start or the previous voice's setting would carry over.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const VoiceId id = next_++;
    // A voice may have ended after Update ran and its channel been handed out again. Its entry
    // goes now, so that no two voices claim the same channel.
    if (VoiceId old = owner_[static_cast<size_t>(channel)]) voices_.erase(old);
    owner_[static_cast<size_t>(channel)] = id;
    Voice v;
    v.clip = request.clip;
    v.channel = channel;
    v.loop = request.loop;
    v.pitch = request.pitch;
    v.started = Now();
    voices_[id] = v;
    return id;
}

// Gives null for an unknown id or a voice whose channel has passed to another. A voice that has
// ended still counts until Update removes it, which is why IsPlaying also asks the mixer.
const SdlAudioBackend::Voice* SdlAudioBackend::Live(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    const Voice& v = it->second;
    if (owner_[static_cast<size_t>(v.channel)] != id) return nullptr;
    return &v;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (const Voice* v = Live(voice)) {
        Mix_HaltChannel(v->channel);
        owner_[static_cast<size_t>(v->channel)] = 0;
    }
    voices_.erase(voice);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Live(voice) || it->second.paused == paused) return;
    Voice& v = it->second;
    v.paused = paused;
    if (paused) {
        v.pausedAt = Now();
        Mix_Pause(v.channel);
    } else {
        // Moves the start forward by the length of the pause: started at 10, paused at 12 and
        // resumed at 15 gives 13, so the position still reads 2.
        v.started += Now() - v.pausedAt;
        Mix_Resume(v.channel);
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const Voice* v = Live(voice))
        Mix_Volume(v->channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.pitch = pitch;
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Live(voice) || it->second.loop == loop) return;
    Voice& v = it->second;
    v.loop = loop;
    if (!loop) {
        // End where the current pass ends.
        const double length = v.clip->length();
        const double into = length > 0 ? std::fmod(std::max(0.0, Now() - v.started), length) : 0.0;
        // A 4 second clip that has run for 9 seconds is 1 second into its third pass, so it
        // expires in 3000 ms. The minimum of 1 matters because the mixer takes zero or less as no
        // expiry.
        Mix_ExpireChannel(v.channel, std::max(1, static_cast<int>(std::lround((length - into) * 1000.0))));
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Live(voice);
    return v && !v->paused && Mix_Playing(v->channel) != 0;
}

double SdlAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Live(voice);
    if (!v) return 0.0;
    const double length = v->clip->length();
    // A paused voice is measured at pausedAt, so its position stands still. At 9 seconds into a 4
    // second clip, a looping voice reads 1 and any other reads 4.
    const double t = std::max(0.0, (v->paused ? v->pausedAt : Now()) - v->started);
    if (length <= 0) return 0.0;
    return v->loop ? std::fmod(t, length) : std::min(t, length);
}

void SdlAudioBackend::Update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const bool owned = owner_[static_cast<size_t>(v.channel)] == it->first;
        if (owned && (v.paused || Mix_Playing(v.channel))) {
            ++it;
            continue;
        }
        if (owned && v.loop) {
            // Looping was switched on after it started: go round again on the same channel.
            if (Mix_Chunk* chunk = Chunk(v.clip); chunk && Mix_PlayChannel(v.channel, chunk, -1) >= 0) {
                v.started = Now();
                ++it;
                continue;
            }
        }
        // The channel is released only if it is still this voice's; clearing it otherwise would
        // cut off the newer voice there.
        if (owned) owner_[static_cast<size_t>(v.channel)] = 0;
        it = voices_.erase(it);
    }
}

}  // namespace engine
