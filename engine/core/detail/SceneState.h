#pragma once
// Internal: the scenes of a world and their builders.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine::detail {

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps;
    int nextHandle = 1;
    Event<Scene*, Scene*> activeSceneChanged;
};

}  // namespace engine::detail
