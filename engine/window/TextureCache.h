#pragma once
// SDL textures of the sprite library's images, made on first use. A sprite replaced in the library
// gets a new texture; a sprite without pixels has none (it is drawn as a flat quad).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the library has no such sprite or it has no pixels.
    SDL_Texture* Find(std::string_view spriteName);
    SDL_Texture* Get(const SpritePtr& sprite);
    void Clear();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SpritePtr sprite;  // keeps the identity the texture was made from
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
