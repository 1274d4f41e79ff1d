/*
 * Turns a byte stream into a Graph in one forward pass, with a recursive parser that is used once
 * and then dropped. The top-level loop picks a handler by record type; class and array handlers
 * read their values through ValueRecord, which calls them again for inline objects. Each object
 * goes into the graph once its contents are complete, and its holder keeps just a reference by id.
 * Library names, class descriptions, used ids and the running totals are shared by all handlers.
 * References may point forward, so their targets are checked after the last record.
 */
#include "engine/nrbf/StreamReader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/Error.h"

namespace engine::nrbf {
namespace {

bool IsClassRecord(RecordType rt) {
    switch (rt) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return true;
        default:
            return false;
    }
}

bool IsArrayRecord(RecordType rt) {
    return rt == RecordType::BinaryArray || rt == RecordType::ArraySinglePrimitive ||
           rt == RecordType::ArraySingleObject || rt == RecordType::ArraySingleString;
}

// Tests the character set, not the grammar: the order and number of signs, points and exponents
// are not looked at.
bool IsDecimalText(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    }
    return true;
}

// Keeps references to the options and their limits, so both must outlive the parser. Run moves the
// graph out and can be called once per instance.
class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const ReadOptions& options)
        : in_(bytes), options_(options), limits_(options.limits) {}

    Graph Run() {
        if (in_.AtEnd()) throw ReadError("Attempting to deserialize an empty stream.");
        if (in_.Remaining() > limits_.maxStreamBytes) in_.Fail("stream larger than the limit");
        // Every object takes a few bytes at least: room for what a stream of this size usually holds.
        graph_.Reserve(std::min<size_t>({in_.Remaining() / 24, limits_.maxObjects, 4096}));
        Header();
        // Only libraries and whole objects may stand at this level. Nulls, references and typed
        // primitives are legal solely as a member or element, where ValueRecord takes them.
        for (;;) {
            const RecordType rt = Next();
            if (rt == RecordType::MessageEnd) break;
            if (rt == RecordType::BinaryLibrary) {
                Library();
            } else if (IsClassRecord(rt)) {
                ClassRecord(rt);
            } else if (IsArrayRecord(rt)) {
                ArrayRecord(rt);
            } else if (rt == RecordType::BinaryObjectString) {
                StringRecord();
            } else {
                in_.Fail(std::string("unexpected ") + std::string(RecordTypeName(rt)) + " record");
            }
        }
        if (!in_.AtEnd()) in_.Fail("data after the end of the stream");
        // An object may be referenced before its record arrives, so this test has to wait until
        // everything is read.
        for (ObjectId id : refs_) {
            if (!graph_.Find(id)) in_.Fail("reference to missing object " + std::to_string(id));
        }
        if (!graph_.Find(graph_.root)) in_.Fail("root object " + std::to_string(graph_.root) + " is missing");
        return std::move(graph_);
    }

private:
    RecordType Next() {
        const uint8_t b = in_.U8();
        // The range is tested on the raw byte, so the cast below yields no value beyond the last
        // record type handled here.
        if (b > static_cast<uint8_t>(RecordType::ArraySingleString)) {
            in_.Fail("unsupported record type " + std::to_string(b));
        }
        return static_cast<RecordType>(b);
    }

    // Library records may precede any record, also in a member or element position.
    RecordType NextSkippingLibraries() {
        for (;;) {
            const RecordType rt = Next();
            if (rt != RecordType::BinaryLibrary) return rt;
            Library();
        }
    }

    void Header() {
        if (Next() != RecordType::SerializedStreamHeader) in_.Fail("missing stream header");
        // Root ids must be positive because CheckRoot and the final lookup compare them with
        // object ids as they stand in the stream.
        graph_.root = in_.I32();
        if (graph_.root <= 0) in_.Fail("invalid root id");
        in_.I32();  // header id: unused
        const int32_t major = in_.I32();
        const int32_t minor = in_.I32();
        if (major != 1 || minor != 0) in_.Fail("unsupported stream version");
    }

    void Library() {
        const int32_t id = in_.I32();
        std::string name = in_.Name(limits_.maxStringBytes);
        if (!libraries_.emplace(id, std::move(name)).second) {
            in_.Fail("library " + std::to_string(id) + " defined twice");
        }
    }

    // A library record must come before the first class or type that names it. The returned
    // reference points into the map and stays valid when further libraries are added.
    const std::string& LibraryName(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) in_.Fail("unknown library " + std::to_string(id));
        return it->second;
    }

    // .NET registers a value type's id -n as n, so -n and n name one object; only once it has met the
    // id -1 (its old layout) does it number the later value types afresh (the graph still wants them
    // distinct).
    void NewObject(ObjectId id) {
        if (id == 0) in_.Fail("object id 0");
        if (objects_ >= limits_.maxObjects) in_.Fail("more objects than the limit");
        if (id == -1) freshValueIds_ = true;
        // Before any -1, id -3 gets key 3 and collides with object 3; afterwards it gets key -3
        // and the two may coexist. The flag is set first, so -1 itself gets key -1. Negating in 64
        // bits keeps the lowest 32-bit id from overflowing.
        const int64_t key = id > 0 || freshValueIds_ ? int64_t{id} : -int64_t{id};
        if (!Register(key)) in_.Fail("object " + std::to_string(id) + " defined twice");
        ++objects_;
    }

    // False when the key is taken. Small keys, the usual ones, are flags in a table.
    bool Register(int64_t key) {
        if (key > 0 && key < kDenseIds) {
            const auto k = static_cast<size_t>(key);
            // Doubling keeps ids that arrive in rising order cheap: key 1 makes the table 2 long,
            // key 2 makes it 4. As a key here is below kDenseIds, the table stays under twice that
            // size.
            if (k >= dense_.size()) dense_.resize(std::max<size_t>(k + 1, dense_.size() * 2), 0);
            if (dense_[k]) return false;
            dense_[k] = 1;
            return true;
        }
        // Negative keys and those from kDenseIds up land here, so one huge id costs a single set
        // entry and not a huge table.
        return sparse_.insert(key).second;
    }

    // The sum runs over the whole stream, so many small objects hit the limit just as one large
    // array does. Callers count before they reserve room for the values.
    void CountValues(uint64_t n) {
        values_ += n;
        if (values_ > limits_.maxValues) in_.Fail("more values than the limit");
    }

    int32_t Count(const char* what) {
        const int32_t n = in_.I32();
        if (n < 0) in_.Fail(std::string("negative ") + what);
        return n;
    }

    PrimitiveType PrimitiveTypeByte() {
        const auto t = static_cast<PrimitiveType>(in_.U8());
        if (!IsValuePrimitive(t)) in_.Fail("invalid primitive type " + std::to_string(static_cast<int>(t)));
        return t;
    }

    // Signed types are sign-extended to 64 bits: an SByte byte 0xff becomes 64 one bits, the same
    // pattern as an Int32 of -1. Writing such a value back needs only its low bytes.
    Value Primitive(PrimitiveType t) {
        switch (t) {
            case PrimitiveType::Boolean:
                return Value::Bool(in_.U8() != 0);
            case PrimitiveType::SByte:
                return Value::Primitive(t, static_cast<uint64_t>(int64_t{int8_t(in_.U8())}));
            case PrimitiveType::Int16:
                return Value::Primitive(t, static_cast<uint64_t>(int64_t{in_.I16()}));
            case PrimitiveType::Int32:
                return Value::Primitive(t, static_cast<uint64_t>(int64_t{in_.I32()}));
            case PrimitiveType::Char: {
                const uint32_t cp = in_.Utf8Char();
                // A .NET Char is one UTF-16 unit, so a code point above 0xffff has no single Char
                // to go into.
                if (cp > 0xffff) in_.Fail("character outside the basic plane");
                return Value::Primitive(t, cp);
            }
            case PrimitiveType::Decimal: {
                std::string text = in_.String(64);
                if (!IsDecimalText(text)) in_.Fail("invalid decimal");
                return Value::Decimal(std::move(text));
            }
            default:
                return Value::Primitive(t, in_.Fixed(PrimitiveSize(t)));
        }
    }

    // Reads the part of a type declaration that follows its binary type byte. Kinds such as String
    // and Object have no such part, and for them nothing is consumed.
    TypeSpec AdditionalInfo(BinaryType binary) {
        TypeSpec decl;
        decl.binary = binary;
        switch (binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                decl.primitive = PrimitiveTypeByte();
                break;
            case BinaryType::SystemClass:
                decl.className = in_.Name(limits_.maxStringBytes);
                break;
            case BinaryType::Class:
                decl.className = in_.Name(limits_.maxStringBytes);
                decl.library = LibraryName(in_.I32());
                break;
            default:
                break;
        }
        return decl;
    }

    BinaryType BinaryTypeByte() {
        const uint8_t b = in_.U8();
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) in_.Fail("invalid binary type");
        return static_cast<BinaryType>(b);
    }

    // The value of a member (or array element) declared with a non-primitive type.
    Value ValueRecord(RecordType rt) {
        switch (rt) {
            case RecordType::ObjectNull:
                return Value::Null();
            case RecordType::MemberReference: {
                const ObjectId id = in_.I32();
                // Negative ids are value types, written inline once: never the target of a reference.
                if (id <= 0) in_.Fail("reference to object id " + std::to_string(id));
                // The target may not exist yet, so the id is only noted here and Run resolves it
                // at the end.
                refs_.push_back(id);
                return Value::Reference(id);
            }
            case RecordType::MemberPrimitiveTyped:
                return Primitive(PrimitiveTypeByte());
            case RecordType::BinaryObjectString:
                // A string met for the first time is defined in place; it becomes an object of its
                // own and the member holds a reference to it.
                return Value::Reference(StringRecord());
            default:
                break;
        }
        // Null runs fail here too: a member takes exactly one value, and ArrayRecord handles runs
        // itself before it calls this method.
        if (!IsClassRecord(rt) && !IsArrayRecord(rt)) {
            in_.Fail(std::string("unexpected ") + std::string(RecordTypeName(rt)) + " record in a value");
        }
        // Bounds the recursion through ClassRecord and ArrayRecord, and with it the call stack.
        // Depth is not restored when a fault throws, as the parser is given up then.
        if (++depth_ > limits_.maxDepth) in_.Fail("records nested deeper than the limit");
        const ObjectId id = IsClassRecord(rt) ? ClassRecord(rt) : ArrayRecord(rt);
        --depth_;
        return Value::Reference(id);
    }

    // Strings and arrays pass a null info, so either one as the root is a mismatch whenever a
    // class is expected. Without an expected class, a root of any kind is accepted.
    void CheckRoot(ObjectId id, const ClassInfo* info) {
        if (id != graph_.root || !options_.expectedRoot) return;
        const ClassKey& want = *options_.expectedRoot;
        if (!info || info->name != want.name || info->library != want.library) {
            throw RootMismatch("nrbf: the root is not a " + want.name);
        }
    }

    ObjectId ClassRecord(RecordType rt) {
        ObjectId id = in_.I32();
        std::shared_ptr<const ClassInfo> info;
        bool described = false;
        // This record carries no names or types; it points to an earlier object whose description
        // it shares. The pointer is copied, so all such objects hold the same ClassInfo.
        if (rt == RecordType::ClassWithId) {
            const ObjectId meta = in_.I32();
            auto it = metadata_.find(meta);
            if (it == metadata_.end()) in_.Fail("class metadata " + std::to_string(meta) + " not defined");
            info = it->second;
            NewObject(id);
        } else {
            auto built = std::make_shared<ClassInfo>();
            built->name = in_.Name(limits_.maxStringBytes);
            const int32_t count = Count("member count");
            if (static_cast<uint32_t>(count) > limits_.maxMembers) in_.Fail("more members than the limit");
            // Each name takes at least its length byte, so a count above the bytes left cannot be
            // honest. Testing this before the resize avoids allocating for it.
            if (static_cast<size_t>(count) > in_.Remaining()) in_.Fail("end of stream in member names");
            built->members.resize(static_cast<size_t>(count));
            for (auto& m : built->members) m.name = in_.Name(limits_.maxStringBytes);
            built->hasTypes = rt == RecordType::SystemClassWithMembersAndTypes ||
                              rt == RecordType::ClassWithMembersAndTypes;
            if (built->hasTypes) {
                // The format lists all the binary type bytes first and the additional info for
                // each member after them, so two passes are needed.
                std::vector<BinaryType> binaries(built->members.size());
                for (auto& b : binaries) b = BinaryTypeByte();
                for (size_t i = 0; i < binaries.size(); ++i)
                    built->members[i].type = AdditionalInfo(binaries[i]);
            }
            if (rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes) {
                built->library = LibraryName(in_.I32());
            }
            NewObject(id);
            info = built;
            // Registered before the member values are read, so an inline object among them can
            // already reuse this description.
            metadata_.emplace(id, info);
            described = true;
        }
        // Must come before the allow-list test: a root of another class is then a RootMismatch,
        // which Deserialize turns into nullopt, and not a plain ReadError.
        CheckRoot(id, info.get());
        // Checked once per description: the objects that reuse it are of the same class.
        if (described && options_.allowed && !options_.allowed->Contains(info->name, info->library)) {
            in_.Fail("class " + info->name + " is not allowed here");
        }
        CountValues(info->members.size());
        // A negative id is how the stream marks a value type; the flag keeps that fact for the
        // writer, which puts such objects inline again.
        ClassObject obj{info, Values(graph_.Arena()), id < 0};
        obj.values.reserve(info->members.size());
        for (const MemberSpec& m : info->members) {
            // A member declared primitive is bare data with no record byte in front. Every other
            // member, and each member of a class without type info, starts with a record.
            if (info->hasTypes && m.type.binary == BinaryType::Primitive) {
                obj.values.push_back(Primitive(m.type.primitive));
            } else {
                obj.values.push_back(ValueRecord(NextSkippingLibraries()));
            }
        }
        // Inline members have been added by now, so a nested object enters the graph before the
        // one that holds it. A member that refers back to this object is fine, since ids are
        // checked at the end.
        graph_.Add(Object{id, std::move(obj)});
        return id;
    }

    ObjectId StringRecord() {
        const ObjectId id = in_.I32();
        std::string text = in_.String(limits_.maxStringBytes);
        NewObject(id);
        CheckRoot(id, nullptr);
        graph_.Add(Object{id, StringObject{std::move(text)}});
        return id;
    }

    ObjectId ArrayRecord(RecordType rt) {
        ArrayObject arr{ArrayRecord::Binary, BinaryArrayType::Single, {}, {}, {}, Values(graph_.Arena())};
        const ObjectId id = in_.I32();
        uint64_t total = 0;
        if (rt == RecordType::BinaryArray) {
            const uint8_t shape = in_.U8();
            if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
                in_.Fail("invalid array shape");
            arr.shape = static_cast<BinaryArrayType>(shape);
            const int32_t rank = Count("array rank");
            if (rank == 0 || static_cast<uint32_t>(rank) > limits_.maxRank) in_.Fail("invalid array rank");
            const bool rectangular =
                arr.shape == BinaryArrayType::Rectangular || arr.shape == BinaryArrayType::RectangularOffset;
            // Jagged arrays have rank 1 as well: their inner arrays are separate objects held as
            // elements.
            if (!rectangular && rank != 1) in_.Fail("invalid array rank");
            total = 1;
            for (int32_t i = 0; i < rank; ++i) {
                const int32_t n = Count("array length");
                arr.lengths.push_back(n);
                total *= static_cast<uint64_t>(n);
                // Testing after each factor keeps the product within 64 bits, as total is at most
                // a 32-bit limit and n is below 2^31. With the default limit of 131072, lengths
                // 1000 and 200 fail at the second one.
                if (total > limits_.maxValues) in_.Fail("array longer than the limit");
            }
            // Relies on the enum order: the shapes with lower bounds are SingleOffset and those
            // after it.
            if (arr.shape >= BinaryArrayType::SingleOffset) {
                for (int32_t i = 0; i < rank; ++i) arr.lowerBounds.push_back(in_.I32());
            }
            arr.element = AdditionalInfo(BinaryTypeByte());
            arr.record = ArrayRecord::Binary;
        } else {
            total = static_cast<uint64_t>(Count("array length"));
            if (total > limits_.maxValues) in_.Fail("array longer than the limit");
            arr.lengths.push_back(static_cast<int32_t>(total));
            if (rt == RecordType::ArraySinglePrimitive) {
                arr.record = ArrayRecord::SinglePrimitive;
                arr.element.binary = BinaryType::Primitive;
                arr.element.primitive = PrimitiveTypeByte();
            } else if (rt == RecordType::ArraySingleString) {
                arr.record = ArrayRecord::SingleString;
                arr.element.binary = BinaryType::String;
            } else {
                arr.record = ArrayRecord::SingleObject;
                arr.element.binary = BinaryType::Object;
            }
        }
        // The id is claimed before the elements are read, so an element that defines the same id
        // fails as a duplicate.
        NewObject(id);
        CheckRoot(id, nullptr);
        CountValues(total);
        const bool primitive = arr.element.binary == BinaryType::Primitive;
        // Types without a fixed size, such as Decimal, count as one byte; 1000 eight-byte values
        // need 8000 bytes left. Other elements get no such test, because a null run of a few bytes
        // can stand for thousands of them, and maxValues alone bounds their reserve.
        if (primitive) {
            // Every primitive takes at least one byte: a length beyond the rest of the input is a lie.
            const int size = PrimitiveSize(arr.element.primitive);
            if (total * static_cast<uint64_t>(size > 0 ? size : 1) > in_.Remaining()) {
                in_.Fail("end of stream in array elements");
            }
        }
        arr.items.reserve(static_cast<size_t>(total));
        while (arr.items.size() < total) {
            if (primitive) {
                arr.items.push_back(Primitive(arr.element.primitive));
                continue;
            }
            const RecordType et = NextSkippingLibraries();
            if (et == RecordType::ObjectNullMultiple256 || et == RecordType::ObjectNullMultiple) {
                const uint64_t run = et == RecordType::ObjectNullMultiple256
                                         ? uint64_t{in_.U8()}
                                         : static_cast<uint64_t>(Count("null count"));
                // A run of 0 would add nothing, and a longer one must fit what is left: with 4 of
                // 10 elements read, at most 6. The subtraction cannot wrap, as the loop runs only
                // while items are missing.
                if (run == 0 || run > total - arr.items.size())
                    in_.Fail("null run past the end of the array");
                // The added elements are default values, which stand for null.
                arr.items.resize(arr.items.size() + static_cast<size_t>(run));
                continue;
            }
            arr.items.push_back(ValueRecord(et));
        }
        graph_.Add(Object{id, std::move(arr)});
        return id;
    }

    ByteReader in_;
    const ReadOptions& options_;
    const Limits& limits_;
    Graph graph_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Keyed by the id of the object that carried the description, which is the id a ClassWithId
    // record quotes.
    std::unordered_map<ObjectId, std::shared_ptr<const ClassInfo>> metadata_;
    static constexpr int64_t kDenseIds = 1 << 16;
    std::vector<uint8_t> dense_;  // registered ids, as .NET registers them
    std::unordered_set<int64_t> sparse_;
    uint32_t objects_ = 0;
    bool freshValueIds_ = false;
    // Ids of all references met, duplicates included; their number is bounded by maxValues, since
    // each fills a counted member or element.
    std::vector<ObjectId> refs_;
    uint64_t values_ = 0;
    // Counts inline class and array records that are still open; objects at the top level do not
    // add to it.
    uint32_t depth_ = 0;
};

}  // namespace

// Each call has its own parser, so no ids, libraries or totals carry over between streams.
Graph ReadGraph(std::span<const uint8_t> bytes, const ReadOptions& options) {
    return Parser(bytes, options).Run();
}

}  // namespace engine::nrbf
