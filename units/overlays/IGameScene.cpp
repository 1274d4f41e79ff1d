/*
 * Finds the game screen for code that cannot depend on it and remembers it between calls. Register
 * stores the same object twice, as the view to return and as a component reference that tells
 * whether it still lives. When that reference fails, Current forgets both and searches the
 * components, but only while at least one screen object exists.
 */
#include "units/overlays/IGameScene.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace {
engine::Ref<engine::Component> gInstance;
IGameScene* gView = nullptr;
int gLiveScenes = 0;
}  // namespace

IGameScene::IGameScene() {
    ++gLiveScenes;
}

// A copy is destroyed like any other object and lowers the count, so it has to raise it too;
// otherwise the count would reach 0 with a screen still alive.
IGameScene::IGameScene(const IGameScene&) {
    ++gLiveScenes;
}

IGameScene::~IGameScene() {
    --gLiveScenes;
}

IGameScene* IGameScene::Current() {
    if (engine::Component* c = gInstance.get(); c && !c->IsDestroyRequested()) return gView;
    gView = nullptr;
    gInstance.reset();
    // A fight without the game screen asks for every floating text: no walk over every component.
    if (gLiveScenes == 0) return nullptr;
    for (engine::Component* c : engine::Engine::components()) {
        // Screens that are inactive or about to be destroyed are passed over, so the result can be
        // null even with a count above 0.
        if (!c || c->IsDestroyRequested() || !c->gameObject()->activeInHierarchy()) continue;
        if (auto* found = dynamic_cast<IGameScene*>(c)) {
            Register(found, c);
            return found;
        }
    }
    return nullptr;
}

// Both arguments must be the same object: the component's life vouches for the scene pointer.
void IGameScene::Register(IGameScene* scene, engine::Component* component) {
    gView = scene;
    gInstance = component;
}
