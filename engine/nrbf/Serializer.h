#pragma once
// Whole streams of bound records: the entry points the save files use.
//
//   std::vector<uint8_t> bytes = engine::nrbf::Serialize(profile);
//   std::optional<UserData> back = engine::nrbf::Deserialize<UserData>(bytes);
//
// Deserialize accepts only the classes the root type is made of (its records, enums and the standard
// forms they use), within the limits; a stream whose root is of another class gives nullopt, anything
// malformed, truncated, oversized or foreign throws ReadError.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/nrbf/Codec.h"
#include "engine/nrbf/Containers.h"
#include "engine/nrbf/Dictionary.h"
#include "engine/nrbf/Error.h"
#include "engine/nrbf/StreamReader.h"
#include "engine/nrbf/StreamWriter.h"

namespace engine::nrbf {

namespace detail {
template <class T>
struct IsRootForm : std::false_type {};
template <class E>
struct IsRootForm<std::vector<E>> : std::true_type {};
template <class K, class V>
struct IsRootForm<std::map<K, V>> : std::true_type {};
}  // namespace detail

// A stream's root: a bound record, a list or a dictionary.
template <class T>
concept Root = BoundRecord<T> || detail::IsRootForm<T>::value;

// The classes a stream rooted in T may contain.
template <class T>
const TypeSet& AllowedTypes() {
    static const TypeSet set = [] {
        TypeSet s;
        Codec<T>::Collect(s);
        return s;
    }();
    return set;
}

// The object graph of `root`, before it is written (tests and tools look at it).
template <Root T>
Graph ToGraph(const T& root) {
    Encoder enc;
    const Value v = Codec<T>::Encode(enc, root);
    return enc.Finish(v.ref);
}

template <Root T>
std::vector<uint8_t> Serialize(const T& root) {
    return WriteGraph(ToGraph(root));
}

// Reads a graph that is already parsed (the reader's allow-list is skipped; the build stays strict).
template <Root T>
T FromGraph(const Graph& graph, const Limits& limits = {}) {
    Decoder dec(graph, limits);
    T out{};
    Codec<T>::Decode(dec, Value::Reference(graph.root), out);
    return out;
}

template <Root T>
std::optional<T> Deserialize(std::span<const uint8_t> bytes, const Limits& limits = {}) {
    const TypeSpec& decl = Codec<T>::Declared();
    const ClassKey root{decl.className, decl.library};
    ReadOptions options;
    options.limits = limits;
    options.allowed = &AllowedTypes<T>();
    options.expectedRoot = &root;
    Graph graph;
    try {
        graph = ReadGraph(bytes, options);
    } catch (const RootMismatch&) {
        return std::nullopt;
    }
    return FromGraph<T>(graph, limits);
}

}  // namespace engine::nrbf
