/*
 * Makes an RGBA32 texture of the sprite's size and copies its pixels through SetPixels, which
 * throws unless they fill four bytes per pixel.
 */
#include "framework/SpriteExtensions.h"

#include "engine/core/Log.h"

Texture2D SpriteExtensions::ToTexture2D(const engine::Sprite* sprite) {
    if (!sprite) {
        engine::Debug::LogError("Thiếu ảnh kiếm tra lại item");
        return Texture2D(100, 100, TextureFormat::Alpha8, true);
    }
    Texture2D texture(sprite->pixelWidth(), sprite->pixelHeight());
    if (!sprite->pixels().empty()) texture.SetPixels(sprite->pixels());
    return texture;
}
