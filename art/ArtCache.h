#pragma once
// The painted art kept in one file of the data folder, so a start after the first reads the pixels
// instead of painting them. The file is raw RGBA behind a header: a magic, the key of what was
// painted, the image count and a checksum, then each image's size and its pixels. A file of another
// key, size or checksum is refused and the art is painted and written again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "art/ArtGenerator.h"

namespace art {

// Bumped by hand when the painted pixels change in a way the key would not see otherwise.
inline constexpr uint32_t kArtGeneratorVersion = 1;
// The cache's name in the data folder.
inline constexpr const char* kArtCacheFile = "generated-art.cache";

using ArtImages = std::vector<std::vector<uint8_t>>;

// What the images of these descriptions depend on: the generator's version, the painters' sources,
// the compiler and every field of every description, in order.
uint64_t ArtCacheKey(const std::vector<ArtDescription>& descriptions);

// The images of the descriptions, in order, when the file holds exactly them under that key.
// Absent otherwise, with the reason in why (left empty when there is no file).
std::optional<ArtImages> ReadArtCache(const std::filesystem::path& file, uint64_t key,
                                      const std::vector<ArtDescription>& descriptions, std::string* why);

// Writes a temporary file next to it, flushed, then renamed over it: a reader sees the old file or
// the whole new one. False, with what failed in why, when the disk refuses.
bool WriteArtCache(const std::filesystem::path& file, uint64_t key,
                   const std::vector<ArtDescription>& descriptions, const ArtImages& images,
                   std::string* why);

}  // namespace art
