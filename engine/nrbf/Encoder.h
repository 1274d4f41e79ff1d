#pragma once
// Builds the Graph of a record tree while the codecs walk it.
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

class Encoder {
public:
    // A fresh object id, for an object placed later (a shared object is named before it is built).
    ObjectId Reserve() { return next_++; }

    // `values` should come from NewValues(), so that they share the graph's arena.
    Value PutClass(ObjectId id, std::shared_ptr<const ClassInfo> info, Values values, bool valueType);
    Value PutClass(ObjectId id, std::shared_ptr<const ClassInfo> info, std::initializer_list<Value> values,
                   bool valueType);
    // Values allocated for the graph being built.
    Values NewValues() { return Values(graph_.Arena()); }
    // An array whose items share the graph's arena.
    ArrayObject NewArray() {
        return ArrayObject{ArrayRecord::Binary, BinaryArrayType::Single, {}, {}, {}, NewValues()};
    }
    Value PutArray(ObjectId id, ArrayObject array);
    Value PutString(ObjectId id, std::string text);

    // The object already written for this C++ address (a shared_ptr target), or 0.
    ObjectId FindShared(const void* address) const;
    void AddShared(const void* address, ObjectId id) { shared_.emplace(address, id); }
    // One object per key for the whole stream, as the runtime shares its static singletons
    // (the empty array of every List<T>, the default equality comparers). 0 when not made yet.
    // A key is a codec's static name, known by its address.
    ObjectId FindSingleton(const std::string& key) const;
    void AddSingleton(const std::string& key, ObjectId id) { singletons_.emplace(&key, id); }

    Graph Finish(ObjectId root);

private:
    Graph graph_;
    ObjectId next_ = 1;
    std::unordered_map<const void*, ObjectId> shared_;
    std::unordered_map<const std::string*, ObjectId> singletons_;
};

}  // namespace engine::nrbf
