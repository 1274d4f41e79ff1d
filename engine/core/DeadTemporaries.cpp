/*
 * Deletes the temporary files beside a given file whose name ends in the id of a process that no
 * longer exists.
 */
#include "engine/core/DeadTemporaries.h"

#include <signal.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

void RemoveDeadTemporaries(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".tmp.";
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        // Zero and negative ids would address process groups in kill, and larger ones would not
        // fit pid_t.
        if (pid <= 0 || pid > INT_MAX) continue;
        // Signal 0 sends nothing and only tests existence. Any error but ESRCH, such as EPERM for
        // another user's process, keeps the file.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removed;
        std::filesystem::remove(path, removed);
    }
}

}  // namespace engine
