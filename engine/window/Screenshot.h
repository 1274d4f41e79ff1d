#pragma once
// Frames as images: read back what the renderer drew, save it as PNG (a .png name) or BMP, and read
// such a file again (tests compare pixels).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, rows from the top

    // Pixel at x, y from the top-left; {0,0,0,0} outside.
    std::array<uint8_t, 4> At(int x, int y) const;
};

// The renderer's current target; nothing (with the error) when it cannot be read.
std::optional<RgbaImage> ReadRendererImage(SDL_Renderer* renderer, std::string* error = nullptr);
bool SaveRendererImage(SDL_Renderer* renderer, const std::filesystem::path& path,
                       std::string* error = nullptr);
bool SaveImage(const RgbaImage& image, const std::filesystem::path& path, std::string* error = nullptr);
std::optional<RgbaImage> LoadImage(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
