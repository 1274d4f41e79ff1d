#include "framework/ILiveContentPoolable.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/WaitForSecondsCache.h"

struct ILiveContentPoolable::GroupState {
    std::array<Group, kGroupCount> lists{Group(&GroupSlot, 0), Group(&GroupSlot, 1), Group(&GroupSlot, 2),
                                         Group(&GroupSlot, 3)};
    std::vector<std::shared_ptr<engine::Event<>>> events;

    static GroupState& Get() { return engine::World::Current().Get<GroupState>(); }
};
static_assert(ILiveContentPoolable::kGroupCount == 4);

namespace {
bool ValidGroup(QueryID id) {
    const int g = static_cast<int>(id);
    return g >= 0 && g < ILiveContentPoolable::kGroupCount;
}

void Raise(QueryID id) {
    auto& events = ILiveContentPoolable::OnContentChanged();
    const auto g = static_cast<size_t>(id);
    if (g >= events.size() || !events[g]) return;
    // Keep the event alive even if a listener runs a teardown.
    std::shared_ptr<engine::Event<>> e = events[g];
    e->Invoke();
}

void RaiseOnce(engine::Event<>& e) {
    e.Invoke();
    e.RemoveAllListeners();
}
}  // namespace

std::array<ILiveContentPoolable::Group, ILiveContentPoolable::kGroupCount>&
ILiveContentPoolable::queryContent() {
    return GroupState::Get().lists;
}

std::vector<std::shared_ptr<engine::Event<>>>& ILiveContentPoolable::OnContentChanged() {
    return GroupState::Get().events;
}

bool ILiveContentPoolable::IsInQuery(QueryID id) const {
    return ValidGroup(id) && groupSlots_[static_cast<size_t>(id)] >= 0;
}

void ILiveContentPoolable::Join(QueryID id) {
    if (!ValidGroup(id)) {
        engine::Debug::LogError("ILiveContentPoolable: '" + gameObject()->name() + "' lists query group " +
                                std::to_string(static_cast<int>(id)) + ", which is no group");
        return;
    }
    // A group listed twice is joined once: it holds each member once.
    if (IsInQuery(id)) return;
    if (OnContentChanged().empty())
        engine::Debug::LogWarning("ILiveContentPoolable: '" + gameObject()->name() +
                                  "' joined a query group before InitAll");
    queryContent()[static_cast<size_t>(id)].Add(this);
    Raise(id);
}

void ILiveContentPoolable::Leave(QueryID id, bool raise) {
    if (!IsInQuery(id)) return;
    queryContent()[static_cast<size_t>(id)].Remove(this);
    if (raise) Raise(id);
}

void ILiveContentPoolable::Initialize() {
    ILiveContent::Initialize();
    if (isQuery) {
        // A change listener may kill the object halfway; a killed object joins nothing more.
        for (QueryID id : queryIndexs) {
            if (killed()) return;
            Join(id);
        }
    }
    if (killed()) return;
    if (autoKill && liveTime > 0) StartSelfKill();
    RaiseOnce(OnSpawnEvent);
}

void ILiveContentPoolable::OnSpawn() {
    if (autoKill && liveTime > 0) StartSelfKill();
}

void ILiveContentPoolable::OnAutoDestroy() {
    Kill();
}

void ILiveContentPoolable::StartSelfKill() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // The pool's spawn notification and the emission both ask for the timer within one frame;
    // one timer per life kills the object once.
    if (timer_) StopCoroutine(timer_);
    timer_ = StartCoroutine(SelfKill());
}

engine::Routine ILiveContentPoolable::SelfKill() {
    co_yield WaitForSecondsCache::Get(liveTime);
    timer_ = {};
    OnAutoDestroy();
}

void ILiveContentPoolable::BaseKill() {
    if (!BeginKill()) return;
    if (timer_) {
        StopCoroutine(timer_);
        timer_ = {};
    }
    if (isQuery)
        for (QueryID id : queryIndexs) Leave(id, true);
    LeaveRegistry();
    OnKill();
    RaiseOnce(OnDespawnEvent);
}

void ILiveContentPoolable::Kill() {
    if (killed()) return;
    BaseKill();
    ReturnToPool();
}

void ILiveContentPoolable::DestroyObj() {
    BaseKill();
    engine::GameObject::Destroy(gameObject());
}

void ILiveContentPoolable::ReturnToPool() {
    engine::GameObject* go = gameObject();
    std::shared_ptr<Kestor::GameCore::ContentPool> pool = pool_.lock();
    if (pool && pool->IsSpawned(go)) {
        pool->Despawn(go);
    } else if (!pool || !pool->Owns(go)) {
        // Not from a pool (or the pool is gone with its manager): nothing to return it to.
        engine::GameObject::Destroy(go);
    }
}

void ILiveContentPoolable::InitAll() {
    // A new battle starts with empty groups: whatever an earlier one left behind (or joined early,
    // before the groups were set up) is no longer a member and can no longer be targeted.
    for (Group& g : queryContent()) g.Clear();
    auto& events = OnContentChanged();
    events.clear();
    for (int i = 0; i < kGroupCount; ++i) events.push_back(std::make_shared<engine::Event<>>());
}

void ILiveContentPoolable::KillEverything() {
    for (auto& e : OnContentChanged())
        if (e) e->RemoveAllIncludingPersistent();
    ILiveContent::KillEverything();
    OnContentChanged().clear();
}

engine::Subscription ILiveContentPoolable::AddListener(QueryID id, std::function<void()> action) {
    auto& events = OnContentChanged();
    const auto g = static_cast<size_t>(id);
    if (!ValidGroup(id) || g >= events.size()) return {};
    return events[g]->AddListener(std::move(action));
}

void ILiveContentPoolable::OnDestroy() {
    // Destroyed without a kill: leave the groups quietly, the object is going away.
    for (int g = 0; g < kGroupCount; ++g) Leave(static_cast<QueryID>(g), false);
    ILiveContent::OnDestroy();
}
