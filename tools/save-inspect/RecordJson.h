#pragma once
// The record tree of a stream as JSON, for people reading save files. Each object is printed in full
// where it is first met (depth first from the root) and as {"$ref": id} after that; objects nested
// deeper than the limit, and objects the root does not reach, are printed under "others".
#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include <nlohmann/json.hpp>

#include "engine/nrbf/Graph.h"

namespace save_inspect {

nlohmann::ordered_json GraphToJson(const engine::nrbf::Graph& graph, uint32_t maxDepth = 48);

// Reads FILE without any allow-list (within the reader's limits) and prints its JSON to `out`.
// Returns the exit status: 0 printed, 1 unreadable file, 2 malformed stream (one line on `err`).
int InspectFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace save_inspect
