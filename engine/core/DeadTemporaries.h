#pragma once
// A write killed half-way leaves its temporary file "<file>.tmp.<pid>", named after the process
// that made it. Those of processes no longer running are removed; a live writer's stays.
#include <filesystem>

namespace engine {

void RemoveDeadTemporaries(const std::filesystem::path& file);

}  // namespace engine
