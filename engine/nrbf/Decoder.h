#pragma once
// Reads records out of a Graph for the codecs: strict about classes and members, bounded in depth and
// in the number of values it materialises.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Limits.h"

namespace engine::nrbf {

class Decoder {
public:
    Decoder(const Graph& graph, const Limits& limits) : graph_(graph), limits_(limits) {}

    [[noreturn]] void Fail(const std::string& what) const;

    // The object a non-null value refers to.
    const Object& Deref(const Value& value, std::string_view expected) const;
    // A class object of exactly this class and library, with exactly `members` members.
    const ClassObject& ExpectClass(const Value& value, std::string_view name, std::string_view library,
                                   size_t members) const;
    // A class object of want's class with want's members, each declared (when the stream declares member
    // types) as want declares it; `except` names a member whose type the caller checks itself.
    const ClassObject& ExpectClass(const Value& value, const ClassInfo& want,
                                   std::string_view except = {}) const;
    // The value of the member of that name.
    // `hint`: where the member usually stands (a record's members come in declaration order).
    const Value& Member(const ClassObject& obj, std::string_view name, size_t hint = 0) const;
    const Value* FindMember(const ClassObject& obj, std::string_view name, size_t hint = 0) const;
    // A single-dimension array.
    const ArrayObject& ExpectArray(const Value& value, std::string_view expected) const;
    const std::string& ExpectString(const Value& value) const;

    // Counts values and string bytes built; past the limits the read fails.
    void Spend(size_t values);
    void SpendText(size_t bytes);

    // Keeps nesting within the depth limit.
    class Nest {
    public:
        explicit Nest(Decoder& d);
        ~Nest() { --d_.depth_; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Decoder& d_;
    };

    // One C++ object per stream object and C++ type, so shared references stay shared.
    template <class T>
    std::shared_ptr<T> FindShared(ObjectId id) const {
        auto it = shared_.find({id, std::type_index(typeid(T))});
        return it == shared_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    void AddShared(ObjectId id, std::shared_ptr<T> object) {
        shared_.emplace(Key{id, std::type_index(typeid(T))}, std::move(object));
    }
    // Marks an object as being built; meeting it again before it is done is a cycle.
    void Enter(ObjectId id);
    void Leave(ObjectId id) { building_.erase(id); }

private:
    struct Key {
        ObjectId id;
        std::type_index type;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<ObjectId>()(k.id) ^ k.type.hash_code(); }
    };

    const Graph& graph_;
    const Limits& limits_;
    uint64_t spent_ = 0;
    uint64_t spentText_ = 0;
    uint32_t depth_ = 0;
    std::unordered_map<Key, std::shared_ptr<void>, KeyHash> shared_;
    std::unordered_set<ObjectId> building_;
    // Stream descriptions already found to match a bound one (stream's -> bound): checked once, however
    // many objects use them.
    mutable std::unordered_map<const ClassInfo*, const ClassInfo*> matched_;
};

}  // namespace engine::nrbf
