#include "framework/DontDestroy.h"

#include "engine/core/Scene.h"

// On its first frame, like the managers that start-up initialises once.
void DontDestroy::Start() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}
