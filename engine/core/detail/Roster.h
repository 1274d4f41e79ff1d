#pragma once
// Internal: the members of one per-frame walk that will run (active, enabled, and whatever else the
// walk asks), as raw pointers in a fixed key order. Members join and leave at the lifecycle points
// that change their state, so a walk touches only those it calls.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Where a member stands in its walk: execution order, then a number given once.
struct RosterKey {
    int64_t order = 0;
    uint64_t index = 0;
    friend bool operator==(const RosterKey&, const RosterKey&) = default;
    friend bool operator<(const RosterKey& a, const RosterKey& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    }
    static constexpr RosterKey Max() {
        return {std::numeric_limits<int64_t>::max(), std::numeric_limits<uint64_t>::max()};
    }
};

class Roster {
public:
    Roster() = default;
    // Members still seated forget it, so their own end does not reach into freed memory.
    ~Roster();
    Roster(const Roster&) = delete;
    Roster& operator=(const Roster&) = delete;

    // Back in its old place when it left during a walk; otherwise put in by key.
    void Join(const RosterKey& key, Component* c);
    void Leave(const RosterKey& key, const Component* c);

    // Calls f on each member in key order. A member that leaves meanwhile is skipped; one that joins
    // is met when its place is still ahead and its key is below limit. Holes close after the
    // outermost walk.
    template <class F>
    void ForEach(F&& f, const RosterKey& limit = RosterKey::Max()) {
        WalkScope walk(*this);
        for (; walk.at < entries_.size(); ++walk.at) {
            const Entry e = entries_[walk.at];
            if (!(e.key < limit)) break;
            if (e.member) f(e.member);
        }
    }

private:
    struct Entry {
        RosterKey key;
        Component* member;
    };
    // One walk under way; joins ahead of its place move it on.
    struct WalkScope {
        explicit WalkScope(Roster& r) : roster(r), outer(r.walks_) { r.walks_ = this; }
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
        Roster& roster;
        WalkScope* outer;
        size_t at = 0;
    };
    std::vector<Entry>::iterator Find(const RosterKey& key);

    std::vector<Entry> entries_;  // by key; a member that left during a walk leaves a hole
    WalkScope* walks_ = nullptr;
    bool holes_ = false;
};

}  // namespace detail
}  // namespace engine
