#pragma once
// The data folder must be usable before anything starts: a game that cannot save would lose what
// the player does without a word.
#include <filesystem>
#include <string>

namespace app {

// Creates the folder when missing and checks that a file can be written there. False, with the
// reason in error, when it cannot be used.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string* error);

}  // namespace app
