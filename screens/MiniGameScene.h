#pragma once
// The mini-game scenes of the build. Nothing loads one yet.
#include <vector>

#include "screens/SceneName.h"

class MiniGameScene {
public:
    static inline const std::vector<SceneName> scenes{SceneName::VeldaroMiniGame};
};
