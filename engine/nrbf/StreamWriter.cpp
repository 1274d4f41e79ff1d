/*
 * Writes a Graph as one stream, starting at the root and going breadth first through a queue. A
 * class or array met as a value is written as a reference and queued, a string is written in place
 * the first time, and a value type is written in place each time. Objects, libraries and value
 * types draw their ids from one counter, so the order of look-ups and library records decides
 * every number in the output. Class descriptions are written in full once and then reused where
 * they match exactly.
 */
#include "engine/nrbf/StreamWriter.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/Error.h"

namespace engine::nrbf {
namespace {

// Value types are written by recursion, so a chain of them that leads back to itself would not end
// without this bound.
constexpr uint32_t kMaxInlineDepth = 256;

// Graph id -> stream id. Graph ids are small and dense (the encoder counts from 1): those go in a table.
class IdMap {
public:
    // The id already given to gid, or `fresh` newly given to it (then `added` is true).
    int32_t Emplace(ObjectId gid, int32_t fresh, bool& added) {
        // Ids outside 1 to kDense - 1 go to the hash map, which keeps one large or negative id
        // from blowing up the table.
        if (gid > 0 && gid < kDense) {
            const auto k = static_cast<size_t>(gid);
            if (k >= dense_.size()) dense_.resize(std::max<size_t>(k + 1, dense_.size() * 2), 0);
            added = dense_[k] == 0;
            if (added) dense_[k] = fresh;
            return dense_[k];
        }
        auto [it, inserted] = sparse_.emplace(gid, fresh);
        added = inserted;
        return it->second;
    }
    // Meant for ids that Emplace has numbered. Run asks only for queued objects, and each of these
    // went through Lookup before it was queued.
    int32_t At(ObjectId gid) const {
        if (gid > 0 && gid < kDense) return dense_.at(static_cast<size_t>(gid));
        return sparse_.at(gid);
    }

private:
    static constexpr ObjectId kDense = 1 << 16;
    std::vector<int32_t> dense_;  // 0: not numbered yet (stream ids are never 0)
    std::unordered_map<ObjectId, int32_t> sparse_;
};

// Good for one Run, which moves the buffer out. The graph is held by reference and must stay
// unchanged meanwhile, since ClassInfo addresses serve as keys.
class Emitter {
public:
    explicit Emitter(const Graph& graph) : graph_(graph) {}

    std::vector<uint8_t> Run() {
        bool isNew = false;
        // The first look-up draws number 1, so the root gets id 1 whatever its id in the graph.
        const int32_t root = Lookup(graph_.root, isNew);
        // Called for its check alone: a missing root throws before anything is written.
        Get(graph_.root);
        out_.Reserve(graph_.Size() * 24 + 256);
        out_.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        out_.I32(root);
        // The header id, followed by major version 1 and minor version 0, the one pair the reader
        // accepts.
        out_.I32(-1);
        out_.I32(1);
        out_.I32(0);
        queue_.push_back(graph_.root);
        while (!queue_.empty()) {
            const ObjectId gid = queue_.front();
            queue_.pop_front();
            const Object& obj = Get(gid);
            const int32_t id = ids_.At(gid);
            if (auto* c = obj.AsClass()) {
                Class(*c, id);
            } else if (auto* a = obj.AsArray()) {
                Array(*a, id);
            } else {
                // Only a string that is itself the root gets here; ValueRecord writes the others
                // in place and does not queue them.
                String(obj.AsString()->text, id);
            }
        }
        out_.U8(static_cast<uint8_t>(RecordType::MessageEnd));
        return std::move(out_.Bytes());
    }

private:
    const Object& Get(ObjectId gid) const {
        const Object* obj = graph_.Find(gid);
        if (!obj) throw WriteError("nrbf: reference to missing object " + std::to_string(gid));
        return *obj;
    }

    // The formatter's numbering: every look-up of an object draws a number, except a repeat of the
    // object looked up just before; a new object keeps the number drawn for it.
    int32_t Lookup(ObjectId gid, bool& isNew) {
        // With the root at 1, look-ups of A, A, B, A, C give 2, 2, 3, 2, 5: the second A draws
        // nothing, while the last A draws 4, which is lost because A keeps its 2.
        if (prev_ && *prev_ == gid) {
            isNew = false;
            return prevId_;
        }
        ++counter_;
        const int32_t id = ids_.Emplace(gid, counter_, isNew);
        prev_ = gid;
        prevId_ = id;
        return id;
    }

    // Writes the library record at first use, so it must be called before the first byte of the
    // record that needs the id. Later calls write nothing.
    int32_t Library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        const int32_t id = ++counter_;
        // Forgets the last object, so looking it up again right after a new library draws a number
        // and is no longer taken for a repeat.
        prev_.reset();
        libraries_.emplace(name, id);
        out_.U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
        out_.I32(id);
        out_.String(name);
        return id;
    }

    void TypeInfo(const TypeSpec& decl) {
        switch (decl.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.U8(static_cast<uint8_t>(decl.primitive));
                break;
            case BinaryType::SystemClass:
                out_.String(decl.className);
                break;
            case BinaryType::Class:
                out_.String(decl.className);
                // The library must have been written already; Class and Array see to that before
                // they begin their record.
                out_.I32(libraries_.at(decl.library));
                break;
            default:
                break;
        }
    }

    void Raw(const Value& v, PrimitiveType type) {
        // The bytes carry no type of their own here, so a value of another type would shift
        // everything a reader takes in after it.
        if (!v.IsPrimitive() || v.type != type || !IsValuePrimitive(type)) {
            throw WriteError("nrbf: value does not match its primitive type");
        }
        switch (type) {
            case PrimitiveType::Char:
                out_.Utf8Char(static_cast<uint32_t>(v.bits));
                break;
            case PrimitiveType::Decimal:
                out_.String(v.DecimalText());
                break;
            default:
                out_.Fixed(v.bits, PrimitiveSize(type));
                break;
        }
    }

    // The id of an earlier object whose metadata this object may reuse, or 0 to write its own. As .NET
    // does, a description is reused only when the class, the member names and the member types all match:
    // an empty and a full Dictionary`2 are one class with two descriptions. The first description of a
    // class is the one later objects are matched against.
    int32_t ReusableMetadata(const ClassInfo& info, int32_t id) {
        // Objects that share one ClassInfo take this short way, without building a key or
        // comparing members again.
        auto known = reuse_.find(&info);
        if (known != reuse_.end()) return known->second;
        std::string key = info.library;
        // The separator keeps library "ab" with class "c" apart from library "a" with class "bc".
        key += '\x1f';
        key += info.name;
        auto first = metadata_.find(key);
        if (first == metadata_.end()) {
            metadata_.emplace(std::move(key), Written{&info, id});
            // The first object gets 0 and writes the description; the cache already holds its id
            // for those that follow. For a value type that id is negative, which still counts as
            // reusable because only 0 means none.
            reuse_.emplace(&info, id);
            return 0;
        }
        // A description that does not match the first is written out again for every object.
        const bool same =
            first->second.info->hasTypes == info.hasTypes && first->second.info->members == info.members;
        const int32_t reuse = same ? first->second.id : 0;
        // A mismatch is cached as 0, so later objects with this ClassInfo write their own
        // description without a new comparison.
        reuse_.emplace(&info, reuse);
        return reuse;
    }

    void Class(const ClassObject& c, int32_t id) {
        const ClassInfo& info = *c.info;
        if (c.values.size() != info.members.size()) throw WriteError("nrbf: member count mismatch");
        if (const int32_t meta = ReusableMetadata(info, id)) {
            out_.U8(static_cast<uint8_t>(RecordType::ClassWithId));
            out_.I32(id);
            out_.I32(meta);
        } else {
            // All library records must precede the class record, as the names inside it quote
            // their ids. The class's own library goes first and then those of its members in
            // order, which also fixes the numbers they draw.
            const int32_t library = info.library.empty() ? 0 : Library(info.library);
            for (const MemberSpec& m : info.members) {
                if (m.type.binary == BinaryType::Class) Library(m.type.library);
            }
            const bool system = info.library.empty();
            RecordType rt =
                info.hasTypes ? (system ? RecordType::SystemClassWithMembersAndTypes
                                        : RecordType::ClassWithMembersAndTypes)
                              : (system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
            out_.U8(static_cast<uint8_t>(rt));
            out_.I32(id);
            out_.String(info.name);
            out_.I32(static_cast<int32_t>(info.members.size()));
            for (const MemberSpec& m : info.members) out_.String(m.name);
            if (info.hasTypes) {
                for (const MemberSpec& m : info.members) out_.U8(static_cast<uint8_t>(m.type.binary));
                // A second pass, because the format puts all binary type bytes before the first
                // additional info.
                for (const MemberSpec& m : info.members) TypeInfo(m.type);
            }
            if (!system) out_.I32(library);
        }
        for (size_t i = 0; i < c.values.size(); ++i) {
            const TypeSpec& type = info.members[i].type;
            // Only a member declared primitive is written bare. Without type info, even a
            // primitive goes through ValueRecord, which puts its type in front.
            if (info.hasTypes && type.binary == BinaryType::Primitive) {
                Raw(c.values[i], type.primitive);
            } else {
                ValueRecord(c.values[i]);
            }
        }
    }

    void String(const std::string& text, int32_t id) {
        out_.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        out_.I32(id);
        out_.String(text);
    }

    void Reference(int32_t id) {
        out_.U8(static_cast<uint8_t>(RecordType::MemberReference));
        out_.I32(id);
    }

    void ValueRecord(const Value& v) {
        if (v.IsNull()) {
            out_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
            return;
        }
        if (v.IsPrimitive()) {
            out_.U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
            out_.U8(static_cast<uint8_t>(v.type));
            Raw(v, v.type);
            return;
        }
        const Object& obj = Get(v.ref);
        const ClassObject* c = obj.AsClass();
        // A value type skips Lookup, so a second reference to it writes a second copy under a new
        // id. The id is the next number negated: after 5 comes -6. As 6 is used up by this, no
        // other object can clash with it when a reader registers -6 as 6.
        if (c && c->valueType) {
            if (++depth_ > kMaxInlineDepth) throw WriteError("nrbf: value types nested too deep");
            // If this class needs a new library, its record lands in the middle of the outer
            // object's members; the reader allows that.
            Class(*c, -(++counter_));
            --depth_;
            return;
        }
        bool isNew = false;
        const int32_t id = Lookup(v.ref, isNew);
        // The string record itself fills the member's place, so no reference is written; later
        // uses of the string get one.
        if (isNew && obj.AsString()) {
            String(obj.AsString()->text, id);
            return;
        }
        // The reference points forward to a record that comes later. An object is new just once,
        // so it enters the queue once, and cycles come to an end.
        if (isNew) queue_.push_back(v.ref);
        Reference(id);
    }

    // Nulls side by side are merged: one takes 1 byte, a run of 2 to 255 takes 2, and a longer one
    // takes 5. This holds for array elements only, as a class member needs a record of its own.
    void Elements(const Values& items) {
        for (size_t i = 0; i < items.size();) {
            if (!items[i].IsNull()) {
                ValueRecord(items[i++]);
                continue;
            }
            size_t run = 1;
            while (i + run < items.size() && items[i + run].IsNull()) ++run;
            if (run == 1) {
                out_.U8(static_cast<uint8_t>(RecordType::ObjectNull));
            } else if (run < 256) {
                out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
                out_.U8(static_cast<uint8_t>(run));
            } else {
                out_.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
                out_.I32(static_cast<int32_t>(run));
            }
            i += run;
        }
    }

    void Array(const ArrayObject& a, int32_t id) {
        uint64_t total = 1;
        // Negative lengths count as 0. Lengths 2 and 3 need 6 items; an empty list of lengths
        // would give 1, hence the separate test below.
        for (int32_t n : a.lengths) total *= static_cast<uint64_t>(n < 0 ? 0 : n);
        if (a.lengths.empty() || total != a.items.size()) throw WriteError("nrbf: array length mismatch");
        const bool offset = a.shape >= BinaryArrayType::SingleOffset;
        // Shapes with offsets need one lower bound for each dimension, and the others must have
        // none, since a reader decides by the shape alone whether to expect them.
        if (offset ? a.lowerBounds.size() != a.lengths.size() : !a.lowerBounds.empty()) {
            throw WriteError("nrbf: array bounds mismatch");
        }
        // The compact records have room for a single length, so more dimensions fit only the
        // Binary form.
        if (a.record != ArrayRecord::Binary && a.lengths.size() != 1)
            throw WriteError("nrbf: array rank mismatch");
        const bool primitive = a.element.binary == BinaryType::Primitive;
        switch (a.record) {
            case ArrayRecord::SinglePrimitive:
                out_.U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
                out_.I32(id);
                out_.I32(static_cast<int32_t>(a.items.size()));
                out_.U8(static_cast<uint8_t>(a.element.primitive));
                for (const Value& v : a.items) Raw(v, a.element.primitive);
                return;
            case ArrayRecord::SingleObject:
            case ArrayRecord::SingleString:
                out_.U8(static_cast<uint8_t>(a.record == ArrayRecord::SingleObject
                                                 ? RecordType::ArraySingleObject
                                                 : RecordType::ArraySingleString));
                out_.I32(id);
                out_.I32(static_cast<int32_t>(a.items.size()));
                Elements(a.items);
                return;
            case ArrayRecord::Binary:
                break;
        }
        // Comes before the record type byte for the same reason as in Class: TypeInfo looks up the
        // id while the record is being written.
        if (a.element.binary == BinaryType::Class) Library(a.element.library);
        out_.U8(static_cast<uint8_t>(RecordType::BinaryArray));
        out_.I32(id);
        out_.U8(static_cast<uint8_t>(a.shape));
        out_.I32(static_cast<int32_t>(a.lengths.size()));
        for (int32_t n : a.lengths) out_.I32(n);
        for (int32_t lb : a.lowerBounds) out_.I32(lb);
        out_.U8(static_cast<uint8_t>(a.element.binary));
        TypeInfo(a.element);
        if (primitive) {
            for (const Value& v : a.items) Raw(v, a.element.primitive);
        } else {
            Elements(a.items);
        }
    }

    const Graph& graph_;
    ByteWriter out_;
    // The last number drawn. It rises for look-ups, libraries and value types alike, so gaps
    // between the ids in a stream are normal.
    int32_t counter_ = 0;
    std::optional<ObjectId> prev_;
    int32_t prevId_ = 0;
    IdMap ids_;
    std::unordered_map<std::string, int32_t> libraries_;
    struct Written {
        // Borrowed from the graph, not owned.
        const ClassInfo* info;
        int32_t id;
    };
    std::unordered_map<std::string, Written> metadata_;    // library + class name -> first description
    std::unordered_map<const ClassInfo*, int32_t> reuse_;  // a ClassInfo -> the object holding its metadata
    // Graph ids, not stream ids; Run translates each one when its turn comes.
    std::deque<ObjectId> queue_;
    uint32_t depth_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteGraph(const Graph& graph) {
    return Emitter(graph).Run();
}

}  // namespace engine::nrbf
