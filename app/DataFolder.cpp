/*
 * Creates the folder, then tests it step by step, from its type and access rights to a real write,
 * and stops with a reason at the first failure.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace app {

bool PrepareDataFolder(const std::filesystem::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot use the data folder " + folder.string() + ": " + why;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    if (!std::filesystem::is_directory(folder, ec)) return fail("not a folder");
    // Rights are asked of the system itself (root passes any mode check).
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return fail(std::strerror(errno));
    // The process id keeps two running copies from using the same probe file.
    const std::filesystem::path probe = folder / (".rowfall-write-check-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe);
        // Stream output is buffered, so a full disk may show only at the flush.
        if (!(out << "ok") || !out.flush()) return fail("a file cannot be written there");
    }
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace app
