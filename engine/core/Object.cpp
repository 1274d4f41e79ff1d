#include "engine/core/Object.h"

#include <unordered_set>
#include <vector>

namespace engine {
namespace {

struct Table {
    std::vector<HandleSlot> slots = std::vector<HandleSlot>(1);
    std::vector<uint32_t> freeList;
    size_t live = 0;
#if defined(ROWFALL_CHECKS)
    std::unordered_set<const Object*> addresses;  // lets a stale raw pointer be told from a live one
#endif
};

Table& table() {
    static Table t;
    return t;
}

int nextInstanceId = 1;

}  // namespace

Object::Object() : instanceId_(nextInstanceId++) {
    HandleTable::Register(this, handleIndex_, handleGeneration_);
}

Object::~Object() {
    HandleTable::Unregister(handleIndex_);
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
