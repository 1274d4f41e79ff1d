#pragma once
// Turning a sprite into a texture of its own, for pictures written to the save folder.
#include "engine/render/Sprite.h"
#include "framework/Texture2D.h"

class SpriteExtensions {
public:
    // A missing sprite is logged and gives a blank 100 x 100 alpha-only texture with mipmaps.
    // Otherwise the sprite's image: a sprite here always covers its whole image, so the texture
    // has the sprite's size and a copy of its pixels (transparent when only a backend holds them).
    static Texture2D ToTexture2D(const engine::Sprite* sprite);
    static Texture2D ToTexture2D(const engine::SpritePtr& sprite) { return ToTexture2D(sprite.get()); }
};
