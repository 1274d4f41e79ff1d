/*
 * Finds and caches the running battle controller, so units can ask for the level's state without
 * knowing its concrete class.
 */
#include "units/IGameManager.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

IGameManager* IGameManager::Instance() {
    // The plain view pointer is returned only while the component handle still resolves; otherwise
    // both are cleared together and the active components are searched again.
    if (engine::Component* c = instance_.get(); c && !c->IsDestroyRequested()) return view_;
    view_ = nullptr;
    instance_.reset();
    for (engine::Component* c : engine::Engine::components()) {
        if (!c || c->IsDestroyRequested() || !c->gameObject()->activeInHierarchy()) continue;
        if (auto* found = dynamic_cast<IGameManager*>(c)) {
            Register(found, c);
            return found;
        }
    }
    return nullptr;
}

GameState IGameManager::CurrentState() {
    const IGameManager* m = Instance();
    return m ? m->state() : GameState::Prepare;
}

void IGameManager::Register(IGameManager* controller, engine::Component* component) {
    view_ = controller;
    instance_ = component;
}
