#pragma once
// What a backend receives each frame: the camera views, then every item in draw order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CameraMath.h"
#include "engine/render/Color.h"
#include "engine/render/DrawItem.h"

namespace engine {

struct CameraView {
    std::string name;
    int instanceId = 0;
    CameraParams params;
    Color background;
    float depth = 0.0f;
    int cullingMask = ~0;
};

struct FrameInfo {
    int64_t frame = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<CameraView> views;  // in draw order (depth, then creation)
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace engine
