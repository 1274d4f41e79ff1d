#include "engine/nrbf/StreamWriter.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/Error.h"

namespace engine::nrbf {
namespace {

constexpr uint32_t kMaxInlineDepth = 256;

class Emitter {
public:
    explicit Emitter(const Graph& graph) : graph_(graph) {}

    std::vector<uint8_t> Run() {
        bool isNew = false;
        const int32_t root = Lookup(graph_.root, isNew);
        Get(graph_.root);
        out_.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        out_.I32(root);
        out_.I32(-1);
        out_.I32(1);
        out_.I32(0);
        queue_.push_back(graph_.root);
        while (!queue_.empty()) {
            const ObjectId gid = queue_.front();
            queue_.pop_front();
            const Object& obj = Get(gid);
            const int32_t id = ids_.at(gid);
            if (auto* c = obj.AsClass()) {
                Class(*c, id);
            } else if (auto* a = obj.AsArray()) {
                Array(*a, id);
            } else {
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
        if (prev_ && *prev_ == gid) {
            isNew = false;
            return prevId_;
        }
        ++counter_;
        auto [it, inserted] = ids_.emplace(gid, counter_);
        isNew = inserted;
        prev_ = gid;
        prevId_ = it->second;
        return it->second;
    }

    int32_t Library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        const int32_t id = ++counter_;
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
                out_.I32(libraries_.at(decl.library));
                break;
            default:
                break;
        }
    }

    void Raw(const Value& v, PrimitiveType type) {
        if (!v.IsPrimitive() || v.type != type || !IsValuePrimitive(type)) {
            throw WriteError("nrbf: value does not match its primitive type");
        }
        switch (type) {
            case PrimitiveType::Char:
                out_.Utf8Char(static_cast<uint32_t>(v.bits));
                break;
            case PrimitiveType::Decimal:
                out_.String(v.text);
                break;
            default:
                out_.Fixed(v.bits, PrimitiveSize(type));
                break;
        }
    }

    void Class(const ClassObject& c, int32_t id) {
        const ClassInfo& info = *c.info;
        if (c.values.size() != info.members.size()) throw WriteError("nrbf: member count mismatch");
        const int32_t library = info.library.empty() ? 0 : Library(info.library);
        for (const MemberSpec& m : info.members) {
            if (m.type.binary == BinaryType::Class) Library(m.type.library);
        }
        // Metadata is reused per class, as .NET does, whichever copy of the description this is.
        const std::string key = info.library + '\x1f' + info.name;
        auto meta = metadata_.find(key);
        if (meta != metadata_.end()) {
            out_.U8(static_cast<uint8_t>(RecordType::ClassWithId));
            out_.I32(id);
            out_.I32(meta->second);
        } else {
            metadata_.emplace(key, id);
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
                for (const MemberSpec& m : info.members) TypeInfo(m.type);
            }
            if (!system) out_.I32(library);
        }
        for (size_t i = 0; i < c.values.size(); ++i) {
            const TypeSpec& type = info.members[i].type;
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
        if (c && c->valueType) {
            if (++depth_ > kMaxInlineDepth) throw WriteError("nrbf: value types nested too deep");
            Class(*c, -(++counter_));
            --depth_;
            return;
        }
        bool isNew = false;
        const int32_t id = Lookup(v.ref, isNew);
        if (isNew && obj.AsString()) {
            String(obj.AsString()->text, id);
            return;
        }
        if (isNew) queue_.push_back(v.ref);
        Reference(id);
    }

    void Elements(const std::vector<Value>& items) {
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
        for (int32_t n : a.lengths) total *= static_cast<uint64_t>(n < 0 ? 0 : n);
        if (a.lengths.empty() || total != a.items.size()) throw WriteError("nrbf: array length mismatch");
        const bool offset = a.shape >= BinaryArrayType::SingleOffset;
        if (offset ? a.lowerBounds.size() != a.lengths.size() : !a.lowerBounds.empty()) {
            throw WriteError("nrbf: array bounds mismatch");
        }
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
    int32_t counter_ = 0;
    std::optional<ObjectId> prev_;
    int32_t prevId_ = 0;
    std::unordered_map<ObjectId, int32_t> ids_;
    std::unordered_map<std::string, int32_t> libraries_;
    std::unordered_map<std::string, int32_t> metadata_;  // library + class name -> first object id
    std::deque<ObjectId> queue_;
    uint32_t depth_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteGraph(const Graph& graph) {
    return Emitter(graph).Run();
}

}  // namespace engine::nrbf
