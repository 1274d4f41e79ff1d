#pragma once
// The record tree of a stream as JSON, for people reading save files. Each object is printed in full
// where it is first met (depth first from the root) and as {"$ref": id} after that; objects nested
// deeper than the limit, and objects the root does not reach, are printed under "others".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/nrbf/Graph.h"

namespace save_inspect {

// The printed form would pass its budget: sharing in a stream multiplies what it prints.
class OutputTooLarge : public std::runtime_error {
public:
    OutputTooLarge() : std::runtime_error("output too large") {}
};

// `budget` bounds the printed size (roughly, in bytes of indented JSON); past it, OutputTooLarge.
nlohmann::ordered_json GraphToJson(const engine::nrbf::Graph& graph, uint32_t maxDepth = 48,
                                   size_t budget = std::numeric_limits<size_t>::max());

// The budget for a stream of that many bytes: sixty-four times its size (a profile prints about three
// times its size, a stream of every record kind about eleven), plus 64 KB.
size_t OutputBudget(size_t streamBytes);

// Reads FILE without any allow-list (within the reader's limits) and prints its JSON to `out`.
// Returns the exit status: 0 printed, 1 unreadable file, 2 malformed stream, output too large or any
// other failure (one line on `err`).
int InspectFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace save_inspect
