#include "framework/ILiveContent.h"

#include "engine/core/World.h"

namespace Kestor::GameCore {

struct ILiveContent::Registry {
    // Room for a large fight's bullets and effects with the holes a removal leaves.
    Registry() { all.Reserve(512); }
    LiveList<ILiveContent> all{&ILiveContent::RegistrySlot, 0};

    static Registry& Get() { return engine::World::Current().Get<Registry>(); }
};

LiveList<ILiveContent>& ILiveContent::all() {
    return Registry::Get().all;
}

void ILiveContent::Add(ILiveContent* clone) {
    if (!clone) return;
    ++clone->life_;
    clone->killed_ = false;
    clone->Initialize();
    // A spawn listener may already have killed it; a killed object never enters the registry.
    if (clone->killed_) return;
    all().Add(clone);
}

bool ILiveContent::BeginKill() {
    if (killed_) return false;
    killed_ = true;
    return true;
}

void ILiveContent::LeaveRegistry() {
    all().Remove(this);
}

void ILiveContent::Kill() {
    if (!BeginKill()) return;
    LeaveRegistry();
    OnKill();
    engine::GameObject::Destroy(gameObject());
}

bool ILiveContent::EqualContent(const ILiveContent* content) const {
    if (!content) return false;
    if (content == this) return true;
    const engine::GameObject* mine = original();
    const engine::GameObject* theirs = content->original();
    if (mine && theirs) return mine == theirs;
    return theirs == gameObject() || mine == content->gameObject();
}

void ILiveContent::KillEverything() {
    const auto snapshot = all().Snapshot();
    for (const auto& ref : snapshot) {
        ILiveContent* c = ref.get();
        if (!c || c->IsDestroyRequested()) continue;
        c->Kill();
    }
    // Whatever a kill emitted meanwhile is dropped from the registry too.
    all().Clear();
}

void ILiveContent::OnDestroy() {
    // Destroyed from outside without a kill: forget it quietly.
    LeaveRegistry();
}

}  // namespace Kestor::GameCore
