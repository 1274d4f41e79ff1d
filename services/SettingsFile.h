#pragma once
// The JSON settings files an operator puts in the data folder (services, ad network, remote values).
// A missing file reads as absent without a word. One that is not a file, is over a megabyte or is
// not a JSON object is moved out of the way to "<file>.corrupt" (or ".corrupt.N") with one warning
// and also reads as absent, so every later reader sees the same: no file.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace SettingsFile {

inline constexpr std::uintmax_t kMaxBytes = 1u << 20;

std::optional<nlohmann::json> Read(const std::filesystem::path& file);

}  // namespace SettingsFile
