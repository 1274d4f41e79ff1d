#pragma once
// Writes a Graph as one MS-NRBF stream, laid out as the .NET BinaryFormatter lays it out: objects are
// numbered in the order they are met, the root first; reference objects are written breadth-first after
// the object that first names them, value types and new strings inline; a class's metadata is
// written once and reused by the later objects of that class with the same members; libraries are announced
// just before their first use; runs of nulls in arrays are folded. A graph written by mono's formatter is
// therefore written back byte for byte.
#include <cstdint>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

// Writes the objects reachable from the root. Throws WriteError on an inconsistent graph.
std::vector<uint8_t> WriteGraph(const Graph& graph);

}  // namespace engine::nrbf
