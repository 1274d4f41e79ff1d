/*
 * Checks the values of an object graph against what the codecs expect and throws a ReadError at
 * the first mismatch. Deref resolves a reference, the Expect functions build on it to test the
 * kind of object, and Member then finds a field in a matched class. The Decoder also carries state
 * across calls: running totals and a depth that bound the work, the ids being built, and the class
 * matches already made.
 */
#include "engine/nrbf/Decoder.h"

#include "engine/nrbf/Error.h"

namespace engine::nrbf {

void Decoder::Fail(const std::string& what) const {
    throw ReadError("nrbf: " + what);
}

const Object& Decoder::Deref(const Value& value, std::string_view expected) const {
    if (!value.IsReference()) Fail("expected " + std::string(expected) + ", found a primitive value");
    const Object* obj = graph_.Find(value.ref);
    if (!obj) Fail("reference to missing object " + std::to_string(value.ref));
    return *obj;
}

const ClassObject& Decoder::ExpectClass(const Value& value, std::string_view name, std::string_view library,
                                        size_t members) const {
    const ClassObject* obj = Deref(value, name).AsClass();
    if (!obj) Fail("expected " + std::string(name) + ", found an array or a string");
    if (obj->info->name != name || obj->info->library != library) {
        Fail("expected " + std::string(name) + ", found " + obj->info->name);
    }
    // Compares just the count. A differing member name comes to light later, when Member looks for
    // it.
    if (obj->info->members.size() != members) {
        Fail(std::string(name) + " has " + std::to_string(obj->info->members.size()) + " members, expected " +
             std::to_string(members));
    }
    return *obj;
}

const ClassObject& Decoder::ExpectClass(const Value& value, const ClassInfo& want,
                                        std::string_view except) const {
    if (const ClassObject* seen = Deref(value, want.name).AsClass()) {
        auto it = matched_.find(seen->info.get());
        // Compares addresses, so it takes effect when callers pass the same ClassInfo each time,
        // as the codecs do with their static Info(). A hit skips the name and member checks below.
        if (it != matched_.end() && it->second == &want) return *seen;
    }
    const ClassObject& obj = ExpectClass(value, want.name, want.library, want.members.size());
    const ClassInfo& got = *obj.info;
    // A stream may leave member types out (the records without types): then only the values speak.
    if (got.hasTypes) {
        // Pairs members by name, so their order in the stream is free. The nested loops are
        // affordable because the cache spares later objects with the same class info.
        for (const MemberSpec& m : want.members) {
            if (m.name == except) continue;
            for (const MemberSpec& g : got.members) {
                if (g.name == m.name && !(g.type == m.type)) {
                    Fail(want.name + "." + m.name + " is declared with another type");
                }
            }
        }
    }
    matched_.emplace(&got, &want);
    return obj;
}

// Tries the hinted position first and scans by name if that fails, so a wrong or out-of-range hint
// costs time but does not change the result. The pointer leads into obj, and null means no such
// member.
const Value* Decoder::FindMember(const ClassObject& obj, std::string_view name, size_t hint) const {
    const auto& members = obj.info->members;
    if (hint < members.size() && members[hint].name == name) return &obj.values[hint];
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == name) return &obj.values[i];
    }
    return nullptr;
}

const Value& Decoder::Member(const ClassObject& obj, std::string_view name, size_t hint) const {
    const Value* v = FindMember(obj, name, hint);
    if (!v) Fail(obj.info->name + " has no member " + std::string(name));
    return *v;
}

const ArrayObject& Decoder::ExpectArray(const Value& value, std::string_view expected) const {
    const ArrayObject* arr = Deref(value, expected).AsArray();
    // The element type is not compared here; a wrong one shows up when the codec of an element
    // reads its value.
    if (!arr || arr->lengths.size() != 1 || !arr->lowerBounds.empty()) {
        Fail("expected a single-dimension array for " + std::string(expected));
    }
    return *arr;
}

const std::string& Decoder::ExpectString(const Value& value) const {
    const StringObject* s = Deref(value, "a string").AsString();
    if (!s) Fail("expected a string");
    return s->text;
}

void Decoder::Spend(size_t values) {
    spent_ += values;
    // The total covers all calls on this Decoder, and reaching the limit exactly is allowed: with
    // a limit of 100, the 101st value fails.
    if (spent_ > limits_.maxDecodedValues) Fail("more values than the limit");
}

void Decoder::SpendText(size_t bytes) {
    spentText_ += bytes;
    if (spentText_ > limits_.maxDecodedTextBytes) Fail("more text than the limit");
}

Decoder::Nest::Nest(Decoder& d) : d_(d) {
    if (++d_.depth_ > d_.limits_.maxDepth) {
        // No destructor runs for an object whose constructor throws, so the level has to be given
        // back by hand.
        --d_.depth_;
        d_.Fail("records nested deeper than the limit");
    }
}

void Decoder::Enter(ObjectId id) {
    // insert reports false for an id already in the set, meaning that its object is still being
    // built further up the call chain.
    if (!building_.insert(id).second) Fail("cyclic reference to object " + std::to_string(id));
}

}  // namespace engine::nrbf
