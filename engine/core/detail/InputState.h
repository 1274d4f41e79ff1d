#pragma once
// Internal: the pointer and key states of a world's frame.
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine::detail {

struct KeyState {
    bool down = false, held = false, up = false;
};

struct InputState {
    static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Escape) + 1;
    InputSource* source = nullptr;
    std::vector<InputEvent> events;  // reused between frames
    glm::vec2 position{0.0f};
    bool down = false, held = false, up = false;
    std::array<KeyState, kKeyCount> keys{};
};

}  // namespace engine::detail
