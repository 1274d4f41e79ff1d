/*
 * Runs a Dear ImGui context on an SDL window and shows one panel in it. HandleEvent feeds each
 * event to ImGui and reports whether it was taken; Draw builds the panel and passes the finished
 * draw data to the ImGuiSdlRenderer. The ImGui work in both depends on ok_ from the constructor,
 * and visible_ is the switch that F1 and the panel's own close button share.
 */
#include "engine/window/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/platform/DebugPanelContent.h"
#include "engine/window/ImGuiSdlRenderer.h"

namespace engine {
namespace {

bool IsPointer(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

bool IsKeyboard(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
}

}  // namespace

void DebugOverlay::SetPanelContent(std::function<void()> content) {
    DebugPanelContent::Set(std::move(content));
}

DebugOverlay::DebugOverlay(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), draw_(std::make_unique<ImGuiSdlRenderer>()) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel's layout is not worth a file in the working folder
    ImGui::StyleColorsDark();
    // Both steps need the context created above. The renderer half is not tried when the platform
    // half fails.
    ok_ = ImGui_ImplSDL2_InitForSDLRenderer(window_) && draw_->Init(renderer_);
    if (!ok_) Debug::LogWarning("The debug panel could not start");
}

DebugOverlay::~DebugOverlay() {
    // The renderer goes first: its Shutdown clears the font's texture id through ImGui::GetIO, so
    // the context must still exist.
    draw_->Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    // Tested before ok_, so F1 flips the flag and is consumed even if ImGui did not start.
    // Ignoring repeats keeps a held key from flickering the panel.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
        visible_ = !visible_;
        return true;
    }
    if (!ok_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui has already seen the event, which keeps its input state current while hidden. The
    // capture flags below are refreshed by ImGui::NewFrame, which Draw skips for a hidden panel,
    // so they would be stale here.
    if (!visible_) return false;
    const ImGuiIO& io = ImGui::GetIO();
    return (IsPointer(event) && io.WantCaptureMouse) || (IsKeyboard(event) && io.WantCaptureKeyboard);
}

void DebugOverlay::Draw() {
    if (!ok_ || !visible_) return;
    ImGui_ImplSDL2_NewFrame();
    // The drawing area may differ from the window's size; ImGui's positions are window points.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Set after the backend's NewFrame, which writes this field too, and before ImGui::NewFrame. A
    // window 1280 wide with an output of 2560 gives a scale of 2; a window of zero size keeps the
    // previous value.
    if (ww > 0 && wh > 0)
        ImGui::GetIO().DisplayFramebufferScale = ImVec2(static_cast<float>(ow) / static_cast<float>(ww),
                                                        static_cast<float>(oh) / static_cast<float>(wh));
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320, 240), ImGuiCond_FirstUseEver);
    if (ImGui::Begin(kPanelTitle, &visible_)) {
        if (const auto& content = DebugPanelContent::Get())
            content();
        else
            ImGui::TextUnformatted("No options yet.");
    }
    // Called whatever Begin returned, as ImGui requires; Begin gives false for a collapsed panel.
    ImGui::End();
    ImGui::Render();
    draw_->Render(ImGui::GetDrawData());
}

}  // namespace engine
