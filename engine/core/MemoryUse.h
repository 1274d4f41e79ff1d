#pragma once
// What the process holds in memory, as the kernel counts it: for the soak runs and the benchmarks
// that must show memory staying flat.
#include <cstdint>
#include <optional>

namespace engine {

// The most resident memory the process has held so far (Linux VmHWM), in bytes; absent where the
// kernel does not say.
std::optional<std::uint64_t> PeakResidentBytes();

}  // namespace engine
