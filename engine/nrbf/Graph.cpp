/*
 * Holds the objects of a stream in one vector in the order they were added and finds them by id
 * through tables of positions. Small ids of either sign index a table directly and the rest go
 * through a hash map. Values can be allocated from an arena that the graph owns, so the arena has
 * to outlive the objects. Comparing two graphs walks both from their roots in step, matching ids
 * as it goes.
 */
#include "engine/nrbf/Graph.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

namespace engine::nrbf {

Value Value::Reference(ObjectId id) {
    Value v;
    v.kind = Kind::Reference;
    v.ref = id;
    return v;
}

Value Value::Primitive(PrimitiveType type, uint64_t bits) {
    Value v;
    v.kind = Kind::Primitive;
    v.type = type;
    v.bits = bits;
    return v;
}

Value Value::Decimal(std::string text) {
    Value v = Primitive(PrimitiveType::Decimal, 0);
    // The text is immutable and shared, so copying a Value copies a pointer and not the string.
    v.decimal = std::make_shared<const std::string>(std::move(text));
    return v;
}

Value Value::Double(double v) {
    return Primitive(PrimitiveType::Double, std::bit_cast<uint64_t>(v));
}
Value Value::Single(float v) {
    // The 32-bit pattern is zero-extended: 1.0f is kept as 0x3F800000, and AsSingle takes the low
    // half back.
    return Primitive(PrimitiveType::Single, std::bit_cast<uint32_t>(v));
}
const std::string& Value::DecimalText() const {
    // Lets values without a text return a reference that stays valid.
    static const std::string none;
    return decimal ? *decimal : none;
}

double Value::AsDouble() const {
    return std::bit_cast<double>(bits);
}
float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

Graph::Graph() = default;
Graph::~Graph() = default;
Graph::Graph(Graph&&) noexcept = default;

// Written out because memberwise assignment would replace the arena first, while the old objects
// still had their values in it.
Graph& Graph::operator=(Graph&& other) noexcept {
    if (this == &other) return *this;
    objects_.clear();  // before the arena their values live in goes
    arena_ = std::move(other.arena_);
    objects_ = std::move(other.objects_);
    positive_ = std::move(other.positive_);
    negative_ = std::move(other.negative_);
    sparse_ = std::move(other.sparse_);
    root = other.root;
    return *this;
}

// The arena is left unset and made on demand. Positions in the copied tables stay right because
// the objects keep their order.
Graph::Graph(const Graph& other)
    : root(other.root),
      objects_(other.objects_),
      positive_(other.positive_),
      negative_(other.negative_),
      sparse_(other.sparse_) {}

Graph& Graph::operator=(const Graph& other) {
    // Copies into a temporary and moves from it, so a copy that throws leaves this graph as it
    // was.
    if (this != &other) *this = Graph(other);
    return *this;
}

std::pmr::memory_resource* Graph::Arena() {
    if (!arena_) arena_ = std::make_unique<std::pmr::monotonic_buffer_resource>(4096);
    return arena_.get();
}

uint32_t* Graph::Slot(ObjectId id) {
    // Negating as unsigned is defined for every id: -3 gives 3, and the lowest int32_t gives
    // 2147483648, which a signed negation could not hold.
    const uint32_t key = id < 0 ? 0u - static_cast<uint32_t>(id) : static_cast<uint32_t>(id);
    if (key >= kDenseIds) return nullptr;
    std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
    if (key >= table.size()) table.resize(std::max<size_t>(key + 1, table.size() * 2), kNone);
    return &table[key];
}

const uint32_t* Graph::Slot(ObjectId id) const {
    const uint32_t key = id < 0 ? 0u - static_cast<uint32_t>(id) : static_cast<uint32_t>(id);
    const std::vector<uint32_t>& table = id < 0 ? negative_ : positive_;
    return key < table.size() ? &table[key] : nullptr;
}

// The reference returned holds until the next Add, which may move the vector's storage, unless
// Reserve made room beforehand. Ids are the safer thing to keep.
Object& Graph::Add(Object object) {
    const ObjectId id = object.id;
    assert(id != 0 && !Find(id));
    // Taken before the push, so it is the index the object is about to get.
    const auto position = static_cast<uint32_t>(objects_.size());
    if (uint32_t* slot = Slot(id)) {
        *slot = position;
    } else {
        sparse_.emplace(id, position);
    }
    objects_.push_back(std::move(object));
    return objects_.back();
}

const Object* Graph::Find(ObjectId id) const {
    if (const uint32_t* slot = Slot(id)) return *slot == kNone ? nullptr : &objects_[*slot];
    const uint32_t key = id < 0 ? 0u - static_cast<uint32_t>(id) : static_cast<uint32_t>(id);
    // A small id that lies past the end of its table was never added, and Add never puts such ids
    // in the map.
    if (key < kDenseIds) return nullptr;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : &objects_[it->second];
}

Object* Graph::Find(ObjectId id) {
    return const_cast<Object*>(std::as_const(*this).Find(id));
}

void Graph::Reserve(size_t n) {
    objects_.reserve(n);
}

namespace {

// Pairs up objects of the two graphs as they are met; a pair seen before must map the same way.
class Matcher {
public:
    Matcher(const Graph& a, const Graph& b) : a_(a), b_(b) {}

    // Uses an explicit stack instead of recursion, so a long chain of objects cannot exhaust the
    // call stack. Both Find calls succeed because Pair queues only ids present in both graphs.
    bool Run() {
        if (!Pair(a_.root, b_.root)) return false;
        while (!work_.empty()) {
            auto [ia, ib] = work_.back();
            work_.pop_back();
            if (!Same(*a_.Find(ia), *b_.Find(ib))) return false;
        }
        return true;
    }

private:
    bool Pair(ObjectId ia, ObjectId ib) {
        const Object* oa = a_.Find(ia);
        const Object* ob = b_.Find(ib);
        // Missing objects match only if both are missing and the ids are equal, which also makes
        // two empty graphs with root 0 equivalent.
        if (!oa || !ob) return oa == ob && ia == ib;
        auto fa = aToB_.find(ia);
        auto fb = bToA_.find(ib);
        if (fa != aToB_.end() || fb != bToA_.end()) {
            // Both directions are checked so that sharing counts: if one graph refers to 1 twice
            // and the other to 1 and then 2, the second pair fails because 1 is already matched
            // with 1.
            return fa != aToB_.end() && fb != bToA_.end() && fa->second == ib && fb->second == ia;
        }
        // Recorded before the contents are compared, so a cycle comes back to a known pair and
        // ends.
        aToB_.emplace(ia, ib);
        bToA_.emplace(ib, ia);
        work_.emplace_back(ia, ib);
        return true;
    }

    bool SameValue(const Value& va, const Value& vb) {
        if (va.kind != vb.kind) return false;
        if (va.kind == Value::Kind::Reference) return Pair(va.ref, vb.ref);
        // Floats compare by their bits: identical NaNs are equal, while 0.0 and -0.0 differ.
        return va == vb;
    }

    bool SameValues(const Values& va, const Values& vb) {
        if (va.size() != vb.size()) return false;
        for (size_t i = 0; i < va.size(); ++i) {
            if (!SameValue(va[i], vb[i])) return false;
        }
        return true;
    }

    bool Same(const Object& oa, const Object& ob) {
        // Equal indexes mean both bodies hold the same alternative, which the dereferences below
        // rely on.
        if (oa.body.index() != ob.body.index()) return false;
        if (auto* ca = oa.AsClass()) {
            const ClassObject& cb = *ob.AsClass();
            // Descriptions compare by content, so two graphs built separately can match although
            // their ClassInfo pointers differ.
            if (!(*ca->info == *cb.info) || ca->valueType != cb.valueType) return false;
            return SameValues(ca->values, cb.values);
        }
        if (auto* aa = oa.AsArray()) {
            const ArrayObject& ab = *ob.AsArray();
            if (aa->record != ab.record || aa->shape != ab.shape || aa->lengths != ab.lengths ||
                aa->lowerBounds != ab.lowerBounds || !(aa->element == ab.element)) {
                return false;
            }
            return SameValues(aa->items, ab.items);
        }
        return oa.AsString()->text == ob.AsString()->text;
    }

    const Graph& a_;
    const Graph& b_;
    std::unordered_map<ObjectId, ObjectId> aToB_;
    std::unordered_map<ObjectId, ObjectId> bToA_;
    std::vector<std::pair<ObjectId, ObjectId>> work_;
};

}  // namespace

bool Equivalent(const Graph& a, const Graph& b) {
    return Matcher(a, b).Run();
}

}  // namespace engine::nrbf
