#pragma once
// Parses one MS-NRBF stream into a Graph. Every record kind is understood; every count, length and
// nesting level is checked against the limits before allocation, and any fault is a ReadError.
#include <cstdint>
#include <span>
#include <string>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Limits.h"
#include "engine/nrbf/TypeSet.h"

namespace engine::nrbf {

struct ClassKey {
    std::string name;
    std::string library;
};

struct ReadOptions {
    Limits limits;
    // When set, a class record of any class outside the set is a ReadError.
    const TypeSet* allowed = nullptr;
    // When set, a root object that is not of this class throws RootMismatch as soon as it is met.
    const ClassKey* expectedRoot = nullptr;
};

Graph ReadGraph(std::span<const uint8_t> bytes, const ReadOptions& options = {});

}  // namespace engine::nrbf
