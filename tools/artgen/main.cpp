// artgen DIR: writes every generated image of the game as DIR/<name>.png ('/' in names becomes
// '_'), so the art can be looked at without starting the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "art/GameArt.h"
#include "engine/window/Screenshot.h"

namespace {
constexpr const char* kUsage =
    "usage: artgen DIR\n"
    "Writes every image the game generates as DIR/<name>.png ('/' in names becomes '_').\n";
}

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::printf("%s", kUsage);
        return 0;
    }
    // A folder name that looks like an option is a typo, not a place for 166 images.
    if (argc != 2 || first.empty() || first[0] == '-') {
        std::fprintf(stderr, "%s", kUsage);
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
