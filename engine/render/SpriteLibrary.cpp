/*
 * A process-wide table of sprites by name, holding shared ownership of each.
 */
#include "engine/render/SpriteLibrary.h"

#include <map>

namespace engine {
namespace {

// std::less<> lets find take a string_view without building a string.
std::map<std::string, SpritePtr, std::less<>>& Sprites() {
    static std::map<std::string, SpritePtr, std::less<>> sprites;
    return sprites;
}

}  // namespace

SpritePtr SpriteLibrary::Register(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    SpritePtr p = std::move(sprite);
    // A name already in use gets the new sprite; holders of the old pointer keep the old one
    // alive.
    Sprites()[p->name()] = p;
    return p;
}

SpritePtr SpriteLibrary::Register(std::string name, int pixelWidth, int pixelHeight, float pixelsPerUnit,
                                  glm::vec2 pivot) {
    return Register(std::make_shared<Sprite>(std::move(name), pixelWidth, pixelHeight, pixelsPerUnit, pivot));
}

SpritePtr SpriteLibrary::Find(std::string_view name) {
    auto& s = Sprites();
    auto it = s.find(name);
    return it == s.end() ? nullptr : it->second;
}

bool SpriteLibrary::Remove(std::string_view name) {
    auto& s = Sprites();
    auto it = s.find(name);
    if (it == s.end()) return false;
    s.erase(it);
    return true;
}

// Names come out sorted, as the map keeps its keys in order.
std::vector<std::string> SpriteLibrary::names() {
    std::vector<std::string> out;
    for (auto& [name, sprite] : Sprites()) out.push_back(name);
    return out;
}

// Drops only the library's references; sprites held elsewhere live on.
void SpriteLibrary::Clear() {
    Sprites().clear();
}

}  // namespace engine
