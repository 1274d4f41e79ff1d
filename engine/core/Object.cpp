#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/detail/BlockHeap.h"

namespace engine {
namespace {

#if defined(ROWFALL_CHECKS)
// The live objects' addresses, open addressed in one array: a node per object would put a heap
// allocation into every object made, and pools make objects in the middle of a fight.
class AddressSet {
public:
    bool contains(const Object* p) const {
        if (slots_.empty()) return false;
        for (size_t i = Home(p);; i = Next(i)) {
            if (slots_[i] == p) return true;
            if (!slots_[i]) return false;
        }
    }
    void insert(const Object* p) {
        if (2 * (size_ + 1) > slots_.size()) Grow();
        size_t i = Home(p);
        while (slots_[i] && slots_[i] != p) i = Next(i);
        if (!slots_[i]) ++size_;
        slots_[i] = p;
    }
    void erase(const Object* p) {
        if (slots_.empty()) return;
        size_t hole = Home(p);
        while (slots_[hole] != p) {
            if (!slots_[hole]) return;
            hole = Next(hole);
        }
        // Pulls later members of the run back over the hole, so a search never stops short.
        for (size_t i = Next(hole); slots_[i]; i = Next(i)) {
            const size_t home = Home(slots_[i]);
            const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (between) continue;
            slots_[hole] = slots_[i];
            hole = i;
        }
        slots_[hole] = nullptr;
        --size_;
    }

private:
    size_t Home(const Object* p) const {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void Grow() {
        std::vector<const Object*> old(std::max<size_t>(64, 2 * slots_.size()), nullptr);
        old.swap(slots_);
        size_ = 0;
        for (const Object* p : old)
            if (p) insert(p);
    }
    std::vector<const Object*> slots_;  // a power of two long, at most half full
    size_t size_ = 0;
};
#endif

struct Table {
    std::vector<HandleSlot> slots = std::vector<HandleSlot>(1);
    std::vector<uint32_t> freeList;
    size_t live = 0;
#if defined(ROWFALL_CHECKS)
    AddressSet addresses;  // lets a stale raw pointer be told from a live one
#endif
};

Table& table() {
    static Table t;
    return t;
}

int nextInstanceId = 1;

}  // namespace

void* Object::operator new(std::size_t size) {
    return detail::AllocateBlock(size);
}

void Object::operator delete(void* p, std::size_t size) noexcept {
    detail::ReleaseBlock(p, size);
}

Object::Object() : instanceId_(nextInstanceId++) {
    HandleTable::Register(this, handleIndex_, handleGeneration_);
}

Object::~Object() {
    DropSharedName();
    HandleTable::Unregister(handleIndex_);
}

void Object::PrepareNameToShare() {
    static const std::size_t inlineRoom = std::string().capacity();
    if (sharedName_ || name_.size() <= inlineRoom) return;
    // A copy the sharers read. This object keeps its own string as it was, so a name it handed
    // out earlier still reads the same.
    void* block = detail::AllocateBlock(sizeof(SharedName));
    sharedName_ = new (block) SharedName{name_, 1};
}

void Object::ShareName(Object& other) {
    if (this == &other) return;
    if (!other.sharedName_ && other.name_.size() <= name_.capacity()) {
        // Fits this object's own buffer (at least the string's inline room): a plain copy.
        SetName(other.name_);
        return;
    }
    other.PrepareNameToShare();
    if (sharedName_ == other.sharedName_) return;
    DropSharedName();
    sharedName_ = other.sharedName_;
    ++sharedName_->holders;
}

void Object::DropSharedName() noexcept {
    SharedName* shared = std::exchange(sharedName_, nullptr);
    if (!shared || --shared->holders > 0) return;
    shared->~SharedName();
    detail::ReleaseBlock(shared, sizeof(SharedName));
}

size_t HandleTable::LiveCount() {
    return table().live;
}

bool HandleTable::IsLive(const Object* obj) {
#if defined(ROWFALL_CHECKS)
    return obj && table().addresses.contains(obj);
#else
    return obj != nullptr;
#endif
}

void HandleTable::Register(Object* obj, uint32_t& index, uint32_t& generation) {
    Table& t = table();
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].ptr = obj;
    generation = t.slots[index].generation;
    slots_ = t.slots.data();
    count_ = t.slots.size();
    ++t.live;
#if defined(ROWFALL_CHECKS)
    t.addresses.insert(obj);
#endif
}

void HandleTable::Unregister(uint32_t index) {
    Table& t = table();
    HandleSlot& s = t.slots[index];
#if defined(ROWFALL_CHECKS)
    t.addresses.erase(s.ptr);
#endif
    s.ptr = nullptr;
    ++s.generation;
    t.freeList.push_back(index);
    --t.live;
}

}  // namespace engine
