/*
 * Moves pixels between the renderer, RgbaImage and image files as tightly packed RGBA bytes, four
 * per pixel. ReadRendererImage fills an image, SaveImage writes one out, and SaveRendererImage
 * chains the two; LoadImage goes the other way, from a file. Failures come back as false or
 * nullopt, with a message in error when the caller passed one.
 */
#include "engine/window/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cctype>
#include <cstring>

namespace engine {
namespace {

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

bool IsPng(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char may hold.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

}  // namespace

std::array<uint8_t, 4> RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows follow each other without padding: in an image 10 wide, x 3 and y 2 give (2 * 10 + 3) *
    // 4 = 92. Casting before multiplying keeps large images from overflowing int.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

std::optional<RgbaImage> ReadRendererImage(SDL_Renderer* renderer, std::string* error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        SetError(error, "no output size");
        return std::nullopt;
    }
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0) {
        SetError(error, "reading the frame failed");
        return std::nullopt;
    }
    return image;
}

bool SaveImage(const RgbaImage& image, const std::filesystem::path& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0) {
        if (error) *error = "empty image";
        return false;
    }
    // The surface borrows image.pixels instead of copying it, so the vector must hold width *
    // height * 4 bytes and stay unchanged until SDL_FreeSurface. The const_cast only satisfies
    // SDL's signature; saving just reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SetError(error, "no surface");
        return false;
    }
    const std::string file = path.string();
    const int rc = IsPng(path) ? IMG_SavePNG(surface, file.c_str()) : SDL_SaveBMP(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) SetError(error, "writing " + file + " failed");
    return rc == 0;
}

bool SaveRendererImage(SDL_Renderer* renderer, const std::filesystem::path& path, std::string* error) {
    auto image = ReadRendererImage(renderer, error);
    // When reading fails, SaveImage is not called and the error from the read stands.
    return image && SaveImage(*image, path, error);
}

std::optional<RgbaImage> LoadImage(const std::filesystem::path& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        SetError(error, "reading " + path.string() + " failed");
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, "converting " + path.string() + " failed");
        return std::nullopt;
    }
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: pitch can be larger than w * 4, while pixels
    // has no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
