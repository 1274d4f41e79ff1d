/*
 * Keeps a key-sorted list that may change while it is being walked: a leaver is only blanked, a
 * joiner shifts the place of the walks it lands before, and the outermost walk erases the blanks
 * as it ends.
 */
#include "engine/core/detail/Roster.h"

#include <algorithm>

#include "engine/core/detail/ComponentLifecycle.h"

namespace engine::detail {

Roster::~Roster() {
    for (const Entry& e : entries_)
        if (e.member) ComponentLifecycle::Unseat(e.member, this);
}

std::vector<Roster::Entry>::iterator Roster::Find(const RosterKey& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& e, const RosterKey& k) { return e.key < k; });
}

void Roster::Join(const RosterKey& key, Component* c) {
    auto it = Find(key);
    if (it != entries_.end() && it->key == key) {
        it->member = c;
        return;
    }
    const size_t at = static_cast<size_t>(it - entries_.begin());
    entries_.insert(it, {key, c});
    // ForEach reads by index, so without this a walk at 2 would call its current member again
    // after an insertion at 1 or 2; both move to 3.
    for (WalkScope* w = walks_; w; w = w->outer)
        if (at <= w->at) ++w->at;
}

void Roster::Leave(const RosterKey& key, const Component* c) {
    auto it = Find(key);
    if (it == entries_.end() || it->key != key || it->member != c) return;
    it->member = nullptr;
    holes_ = true;
}

Roster::WalkScope::~WalkScope() {
    roster.walks_ = outer;
    // Erasing under an outer walk would shift entries below its index and make it skip members.
    if (outer || !roster.holes_) return;
    std::erase_if(roster.entries_, [](const Entry& e) { return e.member == nullptr; });
    roster.holes_ = false;
}

}  // namespace engine::detail
