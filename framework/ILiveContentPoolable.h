#pragma once
// Base of every pooled live object: on emission it joins its query groups, may start a self-kill
// timer and raises its one-shot spawn event; its kill leaves the groups and the registry, raises
// its one-shot despawn event and returns it to its pool.
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "framework/ContentPool.h"
#include "framework/ILiveContent.h"
#include "framework/QueryID.h"

namespace Kestor::GameCore {
class ContentPoolable;
}  // namespace Kestor::GameCore

template <class T>
class QueryView;

class ILiveContentPoolable : public Kestor::GameCore::ILiveContent, public engine::IPoolable {
public:
    static constexpr int kGroupCount = static_cast<int>(QueryID::Max);
    using Group = Kestor::GameCore::LiveList<ILiveContentPoolable>;

    // Configured per template.
    bool isQuery = false;
    std::vector<QueryID> queryIndexs;
    bool autoKill = false;
    float liveTime = 0;  // seconds of game time
    // One-shot: run-time listeners hear one occurrence; configured ones stay.
    engine::Event<> OnSpawnEvent;
    engine::Event<> OnDespawnEvent;

    // The members of each group, in join order.
    static std::array<Group, kGroupCount>& queryContent();
    // One change event per group (index = QueryID value); empty until InitAll and after a teardown.
    static std::vector<std::shared_ptr<engine::Event<>>>& OnContentChanged();

    void Kill() override;
    void Initialize() override;

    // Pool notifications.
    void OnSpawned() override { OnSpawn(); }
    void OnDespawned() override { OnDespawn(); }

    virtual void OnSpawn();
    virtual void OnAutoDestroy();
    virtual void OnDespawn() {}

    // Leaves the groups and the registry, runs OnKill and raises the despawn event; once per life.
    void BaseKill();
    // Base kill, then destroy instead of pooling (units consumed by a merge, debug clearing).
    void DestroyObj();

    // Empties the groups and creates their change events; the battle controller runs it when it
    // is created.
    static void InitAll();
    // Scene teardown: drops the groups' listeners, kills every live object, removes the events.
    static void KillEverything();

    // Listens to changes of group id while the subscription lives (or until KillEverything); an
    // unknown group, or one before InitAll, hands back an empty subscription.
    static engine::Subscription AddListener(QueryID id, std::function<void()> action);

    using Kestor::GameCore::ILiveContent::GetAll;
    // Members of group id that are T, in join order, read when enumerated. Members that leave the
    // group during the loop are skipped, so units may die inside it.
    template <class T>
    static QueryView<T> GetAll(QueryID id);
    // The groups one after the other; an object in two listed groups comes twice.
    template <class T>
    static QueryView<T> GetAll(std::vector<QueryID> ids);

    bool IsInQuery(QueryID id) const;

protected:
    void OnDestroy() override;

private:
    friend class Kestor::GameCore::ContentPoolable;
    void Join(QueryID id);
    void Leave(QueryID id, bool raise);
    void StartSelfKill();
    engine::Routine SelfKill();
    void ReturnToPool();

    struct GroupState;
    static int& GroupSlot(ILiveContentPoolable* p, int group) {
        return p->groupSlots_[static_cast<size_t>(group)];
    }

    std::weak_ptr<Kestor::GameCore::ContentPool> pool_;
    std::array<int, kGroupCount> groupSlots_{-1, -1, -1, -1};
    engine::Coroutine timer_;
};

template <class T>
class QueryView {
public:
    explicit QueryView(std::vector<QueryID> ids) : ids_(std::move(ids)) {}

    class iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;
        using reference = T*;
        using pointer = T**;

        iterator() = default;
        T* operator*() const { return (*items_)[i_].item; }
        iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) {
            if (a.done() || b.done()) return a.done() == b.done();
            return a.items_ == b.items_ && a.i_ == b.i_;
        }

    private:
        friend class QueryView;
        struct Entry {
            engine::Ref<ILiveContentPoolable> ref;
            T* item;
            QueryID group;
        };
        using Items = std::vector<Entry>;
        explicit iterator(std::shared_ptr<const Items> items) : items_(std::move(items)) { Skip(); }
        bool done() const { return !items_ || i_ >= items_->size(); }
        void Skip() {
            while (!done()) {
                const Entry& e = (*items_)[i_];
                ILiveContentPoolable* p = e.ref.get();
                if (p && !p->IsDestroyRequested() && p->IsInQuery(e.group)) return;
                ++i_;
            }
        }
        std::shared_ptr<const Items> items_;
        size_t i_ = 0;
    };

    // Takes the snapshot now.
    iterator begin() const {
        auto items = std::make_shared<typename iterator::Items>();
        auto& groups = ILiveContentPoolable::queryContent();
        for (QueryID id : ids_) {
            const int g = static_cast<int>(id);
            if (g < 0 || g >= ILiveContentPoolable::kGroupCount) continue;
            groups[static_cast<size_t>(g)].ForEach([&](ILiveContentPoolable* p) {
                if (T* t = dynamic_cast<T*>(p))
                    items->push_back({engine::Ref<ILiveContentPoolable>(p), t, id});
            });
        }
        return iterator(std::move(items));
    }
    iterator end() const { return iterator(); }

private:
    std::vector<QueryID> ids_;
};

template <class T>
QueryView<T> ILiveContentPoolable::GetAll(QueryID id) {
    return QueryView<T>({id});
}

template <class T>
QueryView<T> ILiveContentPoolable::GetAll(std::vector<QueryID> ids) {
    return QueryView<T>(std::move(ids));
}
