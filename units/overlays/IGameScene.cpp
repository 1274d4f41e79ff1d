#include "units/overlays/IGameScene.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace {
engine::Ref<engine::Component> gInstance;
IGameScene* gView = nullptr;
}  // namespace

IGameScene* IGameScene::Current() {
    if (engine::Component* c = gInstance.get(); c && !c->IsDestroyRequested()) return gView;
    gView = nullptr;
    gInstance.reset();
    for (engine::Component* c : engine::Engine::components()) {
        if (!c || c->IsDestroyRequested() || !c->gameObject()->activeInHierarchy()) continue;
        if (auto* found = dynamic_cast<IGameScene*>(c)) {
            Register(found, c);
            return found;
        }
    }
    return nullptr;
}

void IGameScene::Register(IGameScene* scene, engine::Component* component) {
    gView = scene;
    gInstance = component;
}
