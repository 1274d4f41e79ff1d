/*
 * Draws text by rasterising each run once in white and copying the cached texture with a tint.
 * Draw and Measure both go through Render, which returns the cached texture or makes one with a
 * font from Font. Fonts stay open until the destructor, while textures age by frame_, which only
 * EndFrame advances, so it has to run once per frame for unused text to be released. The SDL
 * renderer must outlive this object, which destroys its textures itself.
 */
#include "engine/window/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawItem.h"
#include "engine/window/DrawGeometry.h"

namespace engine {
namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;  // beyond this a label is a mistake, not a headline

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The result is part of both cache keys, so sizes 15.6 and 16.4 share the 16-pixel entries.
int PixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), kMinPixels, kMaxPixels);
}

}  // namespace

glm::vec2 AlignInBox(int alignment, glm::vec2 boxMin, glm::vec2 boxMax, glm::vec2 size) {
    const int a = std::clamp(alignment, 0, 8);
    // Alignment 5 gives column 2 and row 1, right and middle: a 40x20 block in a box from (0, 0)
    // to (100, 50) lands at (60, 15). A block larger than its box sticks out of it.
    const int col = a % 3, row = a / 3;
    glm::vec2 p;
    p.x = col == 0 ? boxMin.x : col == 1 ? (boxMin.x + boxMax.x - size.x) * 0.5f : boxMax.x - size.x;
    p.y = row == 0 ? boxMin.y : row == 1 ? (boxMin.y + boxMax.y - size.y) * 0.5f : boxMax.y - size.y;
    return p;
}

std::filesystem::path FontFileFor(const std::string& fontName, const std::filesystem::path& folder) {
    std::string name = fontName;
    bool bold = false, italic = false;
    // Repeats until no suffix is left, so either order works: "Default-Bold-Italic" loses
    // "-Italic" in the first pass and "-Bold" in the second.
    for (bool more = true; more;) {
        more = false;
        if (EndsWith(name, "-Bold")) {
            bold = more = true;
            name.resize(name.size() - 5);
        }
        if (EndsWith(name, "-Italic")) {
            italic = more = true;
            name.resize(name.size() - 7);
        }
    }
    // Only the two flags choose the file; what remains of the name is not looked at.
    const char* file = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                       : bold         ? "DejaVuSans-Bold.ttf"
                       : italic       ? "DejaVuSans-Oblique.ttf"
                                      : "DejaVuSans.ttf";
    return folder / file;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontFolder)
    : renderer_(renderer), folder_(std::move(fontFolder)) {
    if (TTF_Init() != 0) {  // counted: every renderer pairs its own with TTF_Quit
        Debug::LogError(std::string("SDL2_ttf could not start, text is not drawn: ") + TTF_GetError());
        // Makes Render return null from now on and keeps the destructor from calling TTF_Quit
        // without a matching start.
        ok_ = false;
    }
}

TextRenderer::~TextRenderer() {
    for (auto& [key, r] : texts_) SDL_DestroyTexture(r.texture);
    // Fonts must be closed before TTF_Quit; an entry is null where opening failed.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ok_) TTF_Quit();
}

TTF_Font* TextRenderer::Font(const std::string& name, float size) {
    const std::filesystem::path file = FontFileFor(name, folder_);
    // Keyed by file rather than name, so all names that map to one face share a font.
    const auto key = std::make_pair(file.string(), PixelSize(size));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), key.second);
    if (!font) {
        // A missing style falls back to the regular face before giving up.
        const std::filesystem::path regular = folder_ / "DejaVuSans.ttf";
        if (file != regular) font = TTF_OpenFont(regular.string().c_str(), key.second);
        if (!font && !warned_) {
            Debug::LogError("No font at " + key.first + " (install fonts-dejavu-core): " + TTF_GetError());
            warned_ = true;
        }
    }
    // A failure is stored as null too, so a missing file is not tried again for every run.
    fonts_[key] = font;
    return font;
}

TextRenderer::Rendered* TextRenderer::Render(const TextRun& run) {
    if (!ok_ || run.content.empty() || run.fontSize <= 0.0f) return nullptr;
    // Colour and alignment are left out of the key: one texture serves every tint and box.
    const auto key = std::make_tuple(run.font, PixelSize(run.fontSize), run.content);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(run.font, run.fontSize);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    // The plain call does not break lines. The wrapped one with width 0 breaks only at newlines.
    SDL_Surface* surface = run.content.find('\n') != std::string::npos
                               ? TTF_RenderUTF8_Blended_Wrapped(font, run.content.c_str(), white, 0)
                               : TTF_RenderUTF8_Blended(font, run.content.c_str(), white);
    if (!surface) return nullptr;
    Rendered r;
    r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    r.width = surface->w;
    r.height = surface->h;
    r.lastUsed = frame_;
    // The texture has its own copy of the pixels; freeing before the check below covers the
    // failure path as well.
    SDL_FreeSurface(surface);
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    // A std::map keeps this address valid while other runs are added; it ends when EndFrame erases
    // the entry.
    return &(texts_[key] = r);
}

glm::ivec2 TextRenderer::Measure(const TextRun& run) {
    // Counts as a use and leaves the texture cached for a Draw that follows.
    Rendered* r = Render(run);
    return r ? glm::ivec2(r->width, r->height) : glm::ivec2(0);
}

void TextRenderer::Draw(const TextRun& run, const Color& color, glm::vec2 boxMin, glm::vec2 boxMax) {
    Rendered* r = Render(run);
    if (!r) return;
    const Rgba8 c = ToRgba8(color);
    // The texture is shared, so the tint is set on every draw; white multiplied by it gives the
    // wanted colour.
    SDL_SetTextureColorMod(r->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r->texture, c.a);
    const glm::vec2 size(static_cast<float>(r->width), static_cast<float>(r->height));
    const glm::vec2 at = AlignInBox(run.alignment, boxMin, boxMax, size);
    // Whole pixels keep the glyphs from being blurred between two positions.
    const SDL_FRect dst{std::round(at.x), std::round(at.y), size.x, size.y};
    SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
}

void TextRenderer::EndFrame(int maxIdleFrames) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With the limit at 120, a run last used in frame 10 survives the sweep of frame 130 and
        // goes in that of 131.
        if (frame_ - it->second.lastUsed > maxIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // Advanced after the sweep, so text used in this frame has age 0 and stays even with a limit
    // of 0.
    ++frame_;
}

}  // namespace engine
