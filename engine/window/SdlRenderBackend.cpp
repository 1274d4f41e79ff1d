/*
 * Draws a frame's DrawItems onto an SDL_Renderer in the order they arrive. BeginFrame stores the
 * views and clears the target; it must come first, since projection reads the views and screen
 * height from frame_. Draw turns most kinds of item into window-space triangles in tris_, a
 * scratch buffer refilled for each shape, which DrawTriangles sends to SDL; text goes to the
 * TextRenderer instead. EndFrame adds the overlay, takes a requested screenshot and presents.
 */
#include "engine/window/SdlRenderBackend.h"

#include <SDL.h>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/Log.h"
#include "engine/render/DrawItem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TextRenderer.h"
#include "engine/window/TextureCache.h"

namespace engine {

namespace {

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::make_unique<TextRenderer>(renderer)),
      software_(IsSoftware(renderer)) {}

// Defined here, where TextureCache and TextRenderer are complete types, as unique_ptr needs to
// delete them.
SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::RequestScreenshot(std::filesystem::path path) {
    screenshot_ = std::move(path);
}

const CameraParams* SdlRenderBackend::ViewParams(int view) const {
    // An index outside this frame's views gives null, which is passed on to ItemProjector as the
    // camera.
    if (view < 0 || view >= static_cast<int>(frame_.views.size())) return nullptr;
    return &frame_.views[static_cast<size_t>(view)].params;
}

void SdlRenderBackend::BeginFrame(const FrameInfo& frame) {
    frame_ = frame;
    itemsDrawn_ = 0;
    poser_.BeginFrame();
    // The whole target is cleared once, with the first view's background; the backgrounds of
    // further views are not used here. A frame without views gets a dark default.
    const Rgba8 bg =
        ToRgba8(frame.views.empty() ? Color(0.05f, 0.06f, 0.09f, 1.0f) : frame.views.front().background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
}

// Tries to draw the shape in tris_ as one fill or copy. False means that nothing was drawn and the
// caller must draw the triangles.
bool SdlRenderBackend::DrawBlit(SDL_Texture* texture) {
    const std::optional<BlitQuad> q = AsBlit(tris_);
    if (!q) return false;
    const Rgba8 c = ToRgba8(q->color);
    const SDL_FRect dst{q->topLeft.x, q->topLeft.y, q->size.x, q->size.y};
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    // Only whole texels: a copy cannot start inside one.
    const glm::vec4 texels = q->uv * glm::vec4(w, h, w, h);
    // On a texture 64 wide, a u of 0.25 is texel 16 and passes; 0.26 is 16.64, which lies 0.36
    // from 17 and fails. The tolerance only absorbs float rounding.
    const glm::vec4 whole = glm::round(texels);
    if (glm::any(glm::greaterThan(glm::abs(texels - whole), glm::vec4(1e-3f)))) return false;
    // The uv here holds two opposite corners, so the size is their difference: u from 0.25 to 0.75
    // on 64 texels gives x 16 and width 32.
    const SDL_Rect src{static_cast<int>(whole.x), static_cast<int>(whole.y),
                       static_cast<int>(whole.z - whole.x), static_cast<int>(whole.w - whole.y)};
    if (src.w <= 0 || src.h <= 0) return false;
    const int flip = (q->flipH ? SDL_FLIP_HORIZONTAL : 0) | (q->flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The tint stays on the texture between calls, so white and opaque are put back; otherwise it
    // would leak into a later copy of the same texture.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderBackend::DrawTriangles(SDL_Texture* texture) {
    if (tris_.indices.empty()) return;
    // The software renderer fills triangles texel by texel; a plain rectangle is a fast copy.
    if (software_ && DrawBlit(texture)) {
        ++itemsDrawn_;
        return;
    }
    std::vector<SDL_Vertex> v;
    v.reserve(tris_.vertices.size());
    for (const ScreenVertex& s : tris_.vertices) {
        const Rgba8 c = ToRgba8(s.color);
        v.push_back({{s.position.x, s.position.y}, {c.r, c.g, c.b, c.a}, {s.uv.x, s.uv.y}});
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), tris_.indices.data(),
                       static_cast<int>(tris_.indices.size()));
    ++itemsDrawn_;
}

void SdlRenderBackend::DrawQuad(const DrawItem& item, const std::array<glm::vec3, 4>& quad,
                                const std::string& sprite, bool flipX, const Color& color) {
    const ItemProjector projector(frame_.screenHeight, ViewParams(item.view));
    std::array<glm::vec2, 4> corners;
    for (size_t i = 0; i < 4; ++i) {
        auto p = projector.ToWindow(quad[i], item.screenSpace);
        // One corner that cannot be projected drops the whole quad; nothing is clipped.
        if (!p) return;  // behind the camera
        corners[i] = *p;
    }
    tris_.Clear();
    AppendQuad(corners, item.uvRect, flipX, item.flipY, color, tris_);
    SDL_Texture* texture = textures_->Find(sprite);
    DrawTriangles(texture);
    // Only a whole image mirrored left to right gets its upright part redrawn. The rectangle is
    // measured on the whole image, so with a cropped uvRect it would land in the wrong place.
    if (flipX && !item.flipY && item.uvRect == glm::vec4(0, 0, 1, 1))
        DrawUpright(corners, sprite, color, texture);
}

void SdlRenderBackend::DrawUpright(const std::array<glm::vec2, 4>& corners, const std::string& sprite,
                                   const Color& color, SDL_Texture* texture) {
    const SpritePtr s = SpriteLibrary::Find(sprite);
    if (!s || !s->uprightRect()) return;
    // The mirrored image shows the part at the mirrored place: draw it there again, unmirrored.
    const glm::vec4 r = *s->uprightRect();
    auto at = [&](float u, float v) {
        // Blends between the corners, which run bottom left, bottom right, top right, top left.
        // The part therefore follows a quad that is rotated or seen in perspective.
        const glm::vec2 bottom = corners[0] + (corners[1] - corners[0]) * u;
        const glm::vec2 top = corners[3] + (corners[2] - corners[3]) * u;
        return bottom + (top - bottom) * v;
    };
    // A part at x 0.1 with width 0.2 covers 0.1 to 0.3 of the image; mirrored, it shows at 0.7 to
    // 0.9, which are u0 and u1.
    const float u0 = 1.0f - r.x - r.z, u1 = 1.0f - r.x;
    const std::array<glm::vec2, 4> part = {at(u0, r.y), at(u1, r.y), at(u1, r.y + r.w), at(u0, r.y + r.w)};
    tris_.Clear();
    AppendQuad(part, r, false, false, color, tris_);
    DrawTriangles(texture);
}

void SdlRenderBackend::DrawLine(const DrawItem& item) {
    const ItemProjector projector(frame_.screenHeight, ViewParams(item.view));
    std::vector<glm::vec2> points;
    std::vector<float> widths;
    const size_t n = item.points.size();
    for (size_t i = 0; i < n; ++i) {
        auto p = projector.ToWindow(item.points[i], item.screenSpace);
        if (!p) return;
        // Runs from 0 at the first point to 1 at the last, so widths 2 to 6 over five points give
        // 4 in the middle. A lone point takes 0, which avoids dividing by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float w = item.startWidth + (item.endWidth - item.startWidth) * t;
        points.push_back(*p);
        // The scale is taken at each point, so a line can narrow with distance, but it stays at
        // least one pixel wide.
        widths.push_back(std::max(1.0f, w * projector.PixelsPerUnit(item.points[i], item.screenSpace)));
    }
    tris_.Clear();
    AppendLineStrip(points, widths, item.color, item.endColor, tris_);
    DrawTriangles(nullptr);
}

void SdlRenderBackend::DrawText(const DrawItem& item) {
    if (!item.text) return;
    const ItemProjector projector(frame_.screenHeight, ViewParams(item.view));
    auto corners = ProjectQuad(projector, item);
    if (!corners) return;
    // Text is placed in the upright box around the projected corners, so a rotation of the quad
    // only enlarges the box and does not turn the text.
    glm::vec2 lo = (*corners)[0], hi = (*corners)[0];
    for (const glm::vec2& c : *corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // A copy, because the font size below is scaled for this view and the item's own run must keep
    // its world size.
    TextRun run = *item.text;
    // World text is sized in world units; the interface already gives pixels.
    if (!item.screenSpace) run.fontSize *= projector.PixelsPerUnit(item.quad[0], false);
    text_->Draw(run, item.color, lo, hi);
    ++itemsDrawn_;
}

void SdlRenderBackend::Draw(const DrawItem& item) {
    if (item.color.a <= 0.0f) return;
    switch (item.kind) {
        case DrawKind::Sprite:
            DrawQuad(item, item.quad, item.sprite, item.flipX, item.color);
            break;
        case DrawKind::Quad:
            DrawQuad(item, item.quad, std::string(), false, item.color);
            break;
        case DrawKind::Mesh:
            // A mesh shows its material's image when there is one, else its own colour.
            DrawQuad(item, item.quad, SpriteLibrary::Contains(item.sprite) ? item.sprite : item.mesh,
                     item.flipX, item.color);
            break;
        case DrawKind::Skeleton:
            // When the poser gives no result, the item draws nothing.
            if (auto unit = poser_.Pose(item))
                DrawQuad(item, unit->quad, unit->sprite, unit->flipX, unit->color);
            break;
        case DrawKind::Line:
            DrawLine(item);
            break;
        case DrawKind::Text:
            DrawText(item);
            break;
    }
}

void SdlRenderBackend::EndFrame() {
    // Removes any clip left by earlier drawing, so the overlay starts with the full target.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (overlay_) overlay_();
    // Taken after the overlay, so the overlay is in the picture, and before presenting, after
    // which SDL no longer guarantees the back buffer's contents. The request is cleared even on
    // failure, so it is tried once and not every frame.
    if (screenshot_) {
        std::string error;
        if (SaveRendererImage(renderer_, *screenshot_, &error))
            Debug::Log("Screenshot saved to " + screenshot_->string());
        else
            Debug::LogError("Screenshot " + screenshot_->string() + " failed: " + error);
        screenshot_.reset();
    }
    text_->EndFrame();
    if (present_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
