/*
 * Turns RGBA pixels into PNG bytes and PNG bytes back into RGBA pixels, all in memory. EncodePng
 * wraps the pixels in a surface and lets SDL_image write to a VectorStream, which the stream
 * callbacks find through hidden.unknown.data1. Decode reads the given bytes and converts whatever
 * pixel format the image had to RGBA. Failures are thrown as std::runtime_error.
 */
#include "engine/window/SdlImageCodec.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine {
namespace {

// SDL has no growable memory stream: this one appends to a vector.
struct VectorStream {
    std::vector<uint8_t>* out;
    size_t pos = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size());
}

Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s->pos);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(s->out->size());
    const Sint64 to = base + offset;
    // The exact end is allowed but nothing past it, so a later write cannot leave a gap. With 100
    // bytes held, -8 from the end gives 92. SDL_SetError returns -1, the value a failed seek must
    // give.
    if (to < 0 || to > static_cast<Sint64>(s->out->size())) return SDL_SetError("seek out of range");
    s->pos = static_cast<size_t>(to);
    return to;
}

// The stream is only for writing, so a read reports zero objects.
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    if (size == 0 || count == 0) return 0;
    const size_t n = size * count;
    // Overwrites what lies from pos on and grows the vector only for the rest: 10 bytes written at
    // 95 of 100 make it 105 long.
    if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
    std::memcpy(s->out->data() + s->pos, data, n);
    s->pos += n;
    return count;
}

int StreamClose(SDL_RWops* rw) {
    // Frees the SDL_RWops alone; the VectorStream and its vector are locals of EncodePng.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<uint8_t> SdlImageCodec::EncodePng(int width, int height, const std::vector<uint8_t>& rgba) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot encode the image: ") + SDL_GetError());
    std::vector<uint8_t> out;
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot encode the image: ") + SDL_GetError());
    }
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    // The 1 makes SDL_image close rw before returning, so rw does not outlive the local stream it
    // points to and must not be closed again here.
    const int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    // No bytes at all count as a failure too, even when the result code says success.
    if (result != 0 || out.empty())
        throw std::runtime_error(std::string("cannot encode the image: ") + IMG_GetError());
    return out;
}

DecodedImage SdlImageCodec::Decode(std::span<const uint8_t> bytes) const {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(std::string("cannot read the image: ") + SDL_GetError());
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open. Closing it before the check releases it whether or
    // not loading worked.
    SDL_RWclose(rw);
    if (!loaded) throw std::runtime_error(std::string("cannot read the image: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error(std::string("cannot read the image: ") + SDL_GetError());
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // The source advances by pitch and the target by row, since SDL's rows may be padded.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * row,
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
    // Built before the surface is freed, because the width and height are still read from it.
    DecodedImage out{rgba->w, rgba->h, std::move(pixels)};
    SDL_FreeSurface(rgba);
    return out;
}

void SdlImageCodec::InstallAsCurrent() {
    ImageCodec::Install(std::make_shared<SdlImageCodec>());
}

}  // namespace engine
