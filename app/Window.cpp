#include "app/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace app {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

std::unique_ptr<Window> Window::Open(int width, int height) {
    // SDL falls back to off-screen drivers without a display; a player needs a real one.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return nullptr;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    w->impl_->window = SDL_CreateWindow("Rowfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE);
    if (!w->impl_->window) {
        SDL_Quit();
        return nullptr;
    }
    w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!w->impl_->renderer) w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_SOFTWARE);
    return w;
}

Window::~Window() {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: engine::Screen::SetResolution(e.window.data1, e.window.data2); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::RaiseFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::RaiseFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: engine::Application::RaisePause(true); break;
                case SDL_WINDOWEVENT_RESTORED: engine::Application::RaisePause(false); break;
                default: break;
            }
        }
    }
    return true;
}

void Window::Draw() {
    SDL_Renderer* r = impl_->renderer;
    SDL_SetRenderDrawColor(r, 24, 28, 40, 255);
    SDL_RenderClear(r);
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const float unit = static_cast<float>(h) / 10.0f;  // ten world units fill the height
    SDL_SetRenderDrawColor(r, 240, 190, 60, 255);
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (!go->activeInHierarchy()) continue;
        glm::vec3 p = go->transform()->position();
        SDL_FRect rect{w / 2.0f + p.x * unit - unit * 0.3f, h / 2.0f - p.y * unit - unit * 0.3f, unit * 0.6f,
                       unit * 0.6f};
        SDL_RenderFillRectF(r, &rect);
    }
    SDL_RenderPresent(r);
}

}  // namespace app
