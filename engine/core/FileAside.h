#pragma once
// A file of the data folder that cannot be used is moved out of the way, never deleted: to
// "<file>.corrupt", or ".corrupt.N" when that name is taken, with one line in the log: a warning
// "<file> is unusable (<why>), kept as <new name>", or an error when it cannot be moved.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The new name; absent when there was nothing there or it could not be moved.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string_view why);

// For a file the game only appends to: anything but a file under its name (a folder) is set aside.
void SetAsideUnlessFile(const std::filesystem::path& file);

}  // namespace engine
