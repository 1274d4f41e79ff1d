#pragma once
// Headless backend: keeps the last frame's draw list so tests can assert what would be drawn.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public IRenderBackend {
public:
    void BeginFrame(const FrameInfo& frame) override;
    void Draw(const DrawItem& item) override;
    void EndFrame() override;

    int framesDrawn() const { return framesDrawn_; }
    const FrameInfo& lastFrameInfo() const { return lastInfo_; }
    // Items of the last completed frame, in draw order.
    const std::vector<DrawItem>& lastFrame() const { return last_; }
    // Source names of the last frame, in draw order.
    std::vector<std::string> lastFrameNames() const;

private:
    FrameInfo info_;
    FrameInfo lastInfo_;
    std::vector<DrawItem> current_;
    std::vector<DrawItem> last_;
    int framesDrawn_ = 0;
};

}  // namespace engine
