/*
 * Keeps one process-wide callback in a function-local static, so it exists before its first use;
 * Set replaces it and Get returns a reference to it.
 */
#include "engine/platform/DebugPanelContent.h"

#include <utility>

namespace engine {
namespace {
std::function<void()>& Content() {
    static std::function<void()> content;
    return content;
}
}  // namespace

void DebugPanelContent::Set(std::function<void()> content) {
    Content() = std::move(content);
}

const std::function<void()>& DebugPanelContent::Get() {
    return Content();
}

}  // namespace engine
