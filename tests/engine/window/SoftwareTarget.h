#pragma once
// An SDL software renderer drawing into memory: the window backend is tested on it without any
// display. Pixels are read back as RGBA, rows from the top.
#include <SDL.h>

#include <array>
#include <memory>

#include "engine/window/Screenshot.h"
#include "engine/window/SdlRenderBackend.h"

struct SoftwareTarget {
    SoftwareTarget(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            backend = std::make_shared<engine::SdlRenderBackend>(renderer);
            backend->SetPresent(false);
        }
    }
    ~SoftwareTarget() {
        backend.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool ok() const { return backend != nullptr; }
    engine::RgbaImage Read() const {
        return engine::ReadRendererImage(renderer).value_or(engine::RgbaImage{});
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<engine::SdlRenderBackend> backend;
};

// Channels within a tolerance (filtering and blending round a little).
inline bool Near(const std::array<uint8_t, 4>& px, int r, int g, int b, int tolerance = 12) {
    auto close = [&](int have, int want) { return have >= want - tolerance && have <= want + tolerance; };
    return close(px[0], r) && close(px[1], g) && close(px[2], b);
}
