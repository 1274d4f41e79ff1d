/*
 * Renames an unusable file to the first free name beside it and logs the outcome.
 * SetAsideUnlessFile does so only when something other than a regular file is there.
 */
#include "engine/core/FileAside.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string_view why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as present.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    const std::string what =
        file.string() + " is unusable" + (why.empty() ? "" : " (" + std::string(why) + ")");
    // Tries .corrupt, then .corrupt.1 up to .corrupt.999; after that the file stays where it is.
    for (int n = 0; n < 1000; ++n) {
        fs::path aside = file;
        aside += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            Debug::LogError(what + " and cannot be moved aside: " + ec.message());
            return std::nullopt;
        }
        Debug::LogWarning(what + ", kept as " + aside.string());
        return aside;
    }
    Debug::LogError(what + "; too many copies are kept next to it already");
    return std::nullopt;
}

void SetAsideUnlessFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(file, ec);
    // A symbolic link is not a regular file here, even if it leads to one.
    if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
        SetFileAside(file, "not a file");
}

}  // namespace engine
