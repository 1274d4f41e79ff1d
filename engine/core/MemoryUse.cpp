/*
 * Scans /proc/self/status for the peak resident size and turns its KiB into bytes, so 2048 gives
 * 2097152; an unreadable file gives nullopt.
 */
#include "engine/core/MemoryUse.h"

#include <fstream>
#include <string>

namespace engine {

std::optional<std::uint64_t> PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::uint64_t kib = 0;
            if (status >> kib) return kib * 1024;
            return std::nullopt;
        }
        // Skips the rest of the line, so the next read starts at a key.
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

}  // namespace engine
