#pragma once
// Registry of sprites by name. Sprites are assets: they outlive scenes and engine resets;
// Clear() empties the library explicitly.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    // Adds or replaces the sprite of that name; returns it.
    static SpritePtr Register(std::shared_ptr<Sprite> sprite);
    static SpritePtr Register(std::string name, int pixelWidth, int pixelHeight, float pixelsPerUnit = 100.0f,
                              glm::vec2 pivot = {0.5f, 0.5f});
    // Null when no sprite has that name.
    static SpritePtr Find(std::string_view name);
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    static bool Remove(std::string_view name);
    static std::vector<std::string> names();  // sorted
    static void Clear();
};

}  // namespace engine
