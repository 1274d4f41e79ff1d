#include "framework/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace {

size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Alpha8 ? 1 : 4;
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > Texture2D::kMaxSide || height > Texture2D::kMaxSide)
        throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " out of range");
}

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
    if (to < 0 || to > static_cast<Sint64>(s->out->size())) return SDL_SetError("seek out of range");
    s->pos = static_cast<size_t>(to);
    return to;
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    if (size == 0 || count == 0) return 0;
    const size_t n = size * count;
    if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
    std::memcpy(s->out->data() + s->pos, data, n);
    s->pos += n;
    return count;
}

int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The decoder allocates the whole image before we see it: check the declared size first.
void CheckPngHeader(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("not a PNG image");
    const uint32_t w = BigEndian32(bytes.data() + 16);
    const uint32_t h = BigEndian32(bytes.data() + 20);
    if (w < 1 || h < 1 || w > Texture2D::kMaxSide || h > Texture2D::kMaxSide)
        throw std::runtime_error("PNG image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipChain_(mipChain) {
    CheckSize(width, height);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format), 0);
}

int Texture2D::mipmapCount() const {
    if (!mipChain_) return 1;
    int levels = 1;
    for (int side = std::max(width_, height_); side > 1; side /= 2) ++levels;
    return levels;
}

void Texture2D::SetPixels(std::vector<uint8_t> data) {
    if (data.size() != pixels_.size())
        throw std::invalid_argument("expected " + std::to_string(pixels_.size()) + " bytes of pixels, got " +
                                    std::to_string(data.size()));
    pixels_ = std::move(data);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> expanded;
    const std::vector<uint8_t>* rgba = &pixels_;
    if (format_ == TextureFormat::Alpha8) {
        expanded.assign(pixels_.size() * 4, 0);
        for (size_t i = 0; i < pixels_.size(); ++i) expanded[i * 4 + 3] = pixels_[i];
        rgba = &expanded;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba->data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot encode the texture: ") + SDL_GetError());
    std::vector<uint8_t> out;
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot encode the texture: ") + SDL_GetError());
    }
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    const int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0 || out.empty())
        throw std::runtime_error(std::string("cannot encode the texture: ") + IMG_GetError());
    return out;
}

void Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    CheckPngHeader(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(std::string("cannot read the image: ") + SDL_GetError());
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) throw std::runtime_error(std::string("cannot read the image: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error(std::string("cannot read the image: ") + SDL_GetError());
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * row,
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
    width_ = rgba->w;
    height_ = rgba->h;
    format_ = TextureFormat::RGBA32;
    pixels_ = std::move(pixels);
    SDL_FreeSurface(rgba);
}
