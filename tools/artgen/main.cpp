// artgen DIR: writes every generated image of the game as DIR/<name>.png ('/' in names becomes
// '_'), so the art can be looked at without starting the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/GameArt.h"
#include "engine/window/Screenshot.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const art::GameArt art = art::GameArtDescriptions();
    for (const std::string& p : art.problems) std::fprintf(stderr, "artgen: %s\n", p.c_str());
    int written = 0;
    for (const art::ArtDescription& desc : art.descriptions) {
        engine::RgbaImage image{desc.width, desc.height, art::ArtGenerator::Paint(desc)};
        std::string file = desc.name;
        for (char& ch : file)
            if (ch == '/' || ch == '\\') ch = '_';
        std::string error;
        if (!engine::SaveImage(image, dir / (file + ".png"), &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("artgen: %d images in %s\n", written, dir.string().c_str());
    return art.problems.empty() ? 0 : 1;
}
