/*
 * Collects items between BeginFrame and EndFrame, and publishes them only at EndFrame.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(const FrameInfo& frame) {
    info_ = frame;
    current_.clear();
}

void NullRenderBackend::Draw(const DrawItem& item) {
    current_.push_back(item);
}

void NullRenderBackend::EndFrame() {
    // Until this swap, readers still get the previous complete frame; afterwards current_ holds
    // the old list, cleared below.
    last_.swap(current_);
    current_.clear();
    lastInfo_ = info_;
    ++framesDrawn_;
}

std::vector<std::string> NullRenderBackend::lastFrameNames() const {
    std::vector<std::string> out;
    out.reserve(last_.size());
    for (const DrawItem& item : last_) out.push_back(item.sourceName);
    return out;
}

}  // namespace engine
