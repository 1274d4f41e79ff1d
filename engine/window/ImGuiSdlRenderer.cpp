/*
 * Draws ImGui's output with an SDL_Renderer. Init uploads the font atlas as a texture and
 * registers it as ImGui's texture id, Render replays the draw lists as SDL geometry and puts the
 * renderer's state back, and Shutdown releases the texture. Init and Shutdown both need a live
 * ImGui context.
 */
#include "engine/window/ImGuiSdlRenderer.h"

#include <SDL.h>
#include <imgui.h>

namespace engine {

bool ImGuiSdlRenderer::Init(SDL_Renderer* renderer) {
    renderer_ = renderer;
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "rowfall_sdlrenderer";
    // Lets ImGui put more vertices in a list than a 16-bit index can reach; Render must then add
    // each command's VtxOffset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    font_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!font_) return false;
    // The pitch is in bytes: four per RGBA pixel.
    SDL_UpdateTexture(font_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(font_, SDL_ScaleModeLinear);
    // The id is the texture pointer itself, which Render casts back from GetTexID.
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_));
    return true;
}

void ImGuiSdlRenderer::Shutdown() {
    if (font_) {
        ImGui::GetIO().Fonts->SetTexID(nullptr);
        SDL_DestroyTexture(font_);
    }
    font_ = nullptr;
    // With both pointers null, Render returns early and a second Shutdown has nothing to destroy.
    renderer_ = nullptr;
}

void ImGuiSdlRenderer::Render(const ImDrawData* data) {
    if (!renderer_ || !data || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return;
    SDL_Rect oldViewport, oldClip;
    const SDL_bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetViewport(renderer_, &oldViewport);
    SDL_RenderGetClipRect(renderer_, &oldClip);
    float oldScaleX = 1, oldScaleY = 1;
    SDL_RenderGetScale(renderer_, &oldScaleX, &oldScaleY);

    SDL_RenderSetViewport(renderer_, nullptr);
    // Lets SDL turn ImGui's points into output pixels, so vertices and clip rectangles below are
    // passed unscaled.
    SDL_RenderSetScale(renderer_, data->FramebufferScale.x, data->FramebufferScale.y);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker, not a function that can be called, so it is
                // skipped.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x1 = cmd.ClipRect.x - origin.x, y1 = cmd.ClipRect.y - origin.y;
            const float x2 = cmd.ClipRect.z - origin.x, y2 = cmd.ClipRect.w - origin.y;
            if (x2 <= x1 || y2 <= y1) continue;
            const SDL_Rect clip{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1),
                                static_cast<int>(y2 - y1)};
            SDL_RenderSetClipRect(renderer_, &clip);
            // Indices count from VtxOffset, so the base pointer moves there and the vertex count
            // passed below shrinks by the same amount.
            const ImDrawVert* v = vertices + cmd.VtxOffset;
            // ImGui packs colours as bytes R, G, B, A in memory, as SDL_Color is laid out.
            SDL_RenderGeometryRaw(
                renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x,
                static_cast<int>(sizeof(ImDrawVert)), reinterpret_cast<const SDL_Color*>(&v->col),
                static_cast<int>(sizeof(ImDrawVert)), &v->uv.x, static_cast<int>(sizeof(ImDrawVert)),
                list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
                static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // Scale is restored first because SDL applies the current scale when it sets a viewport or
    // clip rectangle, and the saved ones were read under the old scale.
    SDL_RenderSetScale(renderer_, oldScaleX, oldScaleY);
    SDL_RenderSetViewport(renderer_, &oldViewport);
    // A null rectangle turns clipping off, as it was when no clip was set before.
    SDL_RenderSetClipRect(renderer_, clipped ? &oldClip : nullptr);
}

}  // namespace engine
