/*
 * Keeps one SDL texture per sprite name and hands it out on request. Find resolves a name to a
 * sprite and passes it to Get, which uploads the pixels on first use or when the name now belongs
 * to another sprite object. Clear destroys what the cache owns.
 */
#include "engine/window/TextureCache.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [name, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

SDL_Texture* TextureCache::Find(std::string_view spriteName) {
    if (spriteName.empty()) return nullptr;
    return Get(SpriteLibrary::Find(spriteName));
}

SDL_Texture* TextureCache::Get(const SpritePtr& sprite) {
    if (!sprite || sprite->pixels().empty()) return nullptr;
    Entry& e = entries_[sprite->name()];
    // A failed creation is remembered as well, so the warning is logged once per sprite object.
    if (e.sprite == sprite) return e.texture;
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.sprite = sprite;
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  sprite->pixelWidth(), sprite->pixelHeight());
    if (!e.texture) {
        Debug::LogWarning("No texture for sprite " + sprite->name() + ": " + SDL_GetError());
        return nullptr;
    }
    // The last argument is the row length in bytes, 4 per pixel: 64 pixels make 256.
    SDL_UpdateTexture(e.texture, nullptr, sprite->pixels().data(), sprite->pixelWidth() * 4);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e.texture;
}

}  // namespace engine
