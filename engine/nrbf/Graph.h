#pragma once
// The object graph of one stream: class records, arrays and strings by object id, as the records say.
// The reader builds it, the writer writes it, and the record binding translates it to and from C++.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/nrbf/Format.h"

namespace engine::nrbf {

using ObjectId = int32_t;

// One member value or array element: null, an inline primitive, or a reference to an object of the graph.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    ObjectId ref = 0;
    // Signed integers sign-extended, unsigned zero-extended, floats by their bits, Char as its code point,
    // DateTime and TimeSpan as their raw 64-bit words.
    uint64_t bits = 0;
    std::shared_ptr<const std::string> decimal;  // Decimal only: its text form, as on the wire

    static Value Null() { return {}; }
    static Value Reference(ObjectId id);
    static Value Primitive(PrimitiveType type, uint64_t bits);
    static Value Decimal(std::string text);
    static Value Bool(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Int32(int32_t v) {
        return Primitive(PrimitiveType::Int32, static_cast<uint64_t>(int64_t{v}));
    }
    static Value Int64(int64_t v) { return Primitive(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
    static Value Double(double v);
    static Value Single(float v);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsPrimitive() const { return kind == Kind::Primitive; }
    bool IsReference() const { return kind == Kind::Reference; }
    int64_t AsInt64() const { return static_cast<int64_t>(bits); }
    uint64_t AsUInt64() const { return bits; }
    double AsDouble() const;
    float AsSingle() const;
    const std::string& DecimalText() const;

    bool operator==(const Value& o) const {
        return kind == o.kind && type == o.type && ref == o.ref && bits == o.bits &&
               (decimal == o.decimal || DecimalText() == o.DecimalText());
    }
};

// How a member or an array element is declared: the binary type and what it names.
struct TypeSpec {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class only; empty for the system library

    bool operator==(const TypeSpec&) const = default;
};

// Member values and array elements. A graph gives its objects' values one arena, released whole.
using Values = std::pmr::vector<Value>;

struct MemberSpec {
    std::string name;
    TypeSpec type;
    bool operator==(const MemberSpec&) const = default;
};

// The metadata of a class record. Objects written with the same ClassInfo (same pointer) share one
// metadata record in the stream; objects with distinct ClassInfos each carry their own.
struct ClassInfo {
    std::string name;
    std::string library;  // empty: a system class (mscorlib)
    std::vector<MemberSpec> members;
    bool hasTypes = true;  // false for the records without member types (values are all records)

    bool operator==(const ClassInfo&) const = default;
};

struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    Values values;           // one per member, in member order
    bool valueType = false;  // written inline where it is used, never referenced
};

enum class ArrayRecord : uint8_t { SinglePrimitive, SingleObject, SingleString, Binary };

struct ArrayObject {
    ArrayRecord record = ArrayRecord::Binary;
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;  // offset shapes only
    TypeSpec element;
    Values items;  // row-major, the product of the lengths
};

struct StringObject {
    std::string text;
};

struct Object {
    ObjectId id = 0;
    std::variant<ClassObject, ArrayObject, StringObject> body;

    const ClassObject* AsClass() const { return std::get_if<ClassObject>(&body); }
    const ArrayObject* AsArray() const { return std::get_if<ArrayObject>(&body); }
    const StringObject* AsString() const { return std::get_if<StringObject>(&body); }
};

class Graph {
public:
    Graph();
    ~Graph();
    Graph(Graph&&) noexcept;
    Graph& operator=(Graph&& other) noexcept;
    // A copy's values live outside any arena.
    Graph(const Graph& other);
    Graph& operator=(const Graph& other);

    ObjectId root = 0;

    // Where values meant for this graph are best allocated: objects built with it must be added here.
    std::pmr::memory_resource* Arena();

    // Adds an object; its id must be new and not 0.
    Object& Add(Object object);
    const Object* Find(ObjectId id) const;
    Object* Find(ObjectId id);
    const std::vector<Object>& Objects() const { return objects_; }
    size_t Size() const { return objects_.size(); }
    void Reserve(size_t n);

private:
    // Ids are small and dense in every stream a formatter writes (1, 2, ... and -2, -3, ... for value
    // types): those index straight into a table; any other id goes to the map.
    static constexpr uint32_t kDenseIds = 1u << 16;
    static constexpr uint32_t kNone = ~0u;
    uint32_t* Slot(ObjectId id);
    const uint32_t* Slot(ObjectId id) const;

    std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_;  // outlives objects_ (declared first)
    std::vector<Object> objects_;
    std::vector<uint32_t> positive_;  // id -> position in objects_, or kNone
    std::vector<uint32_t> negative_;  // -id -> position
    std::unordered_map<ObjectId, uint32_t> sparse_;
};

// Same shape from the roots: same classes, members, values and arrays, and the same sharing of objects;
// the ids themselves may differ.
bool Equivalent(const Graph& a, const Graph& b);

}  // namespace engine::nrbf
