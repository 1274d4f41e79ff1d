#pragma once
// A 1080 x 1920 screen, a scripted pointer and the null backend; helpers to build canvases and
// widgets. Canvas coordinates of a default overlay canvas are screen pixels, (540, 960) centred.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

class UiTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        engine::Input::SetSource(&input_);
        backend_ = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(backend_);
    }
    void TearDown() override {
        engine::Input::SetSource(nullptr);
        engine::RenderSystem::SetBackend(nullptr);
        EngineTest::TearDown();
        engine::Screen::SetResolution(1080, 1920);
    }

    // Builders, public so that case tables can use them.
    static engine::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }

    static engine::Camera* MakeCamera(const std::string& name, bool orthographic) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({3.0f, -2.0f, -10.0f});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographic(orthographic);
        return cam;
    }

    // A camera canvas on the "UI" layer at plane distance 2, as the game binds its popups.
    static engine::Canvas* MakeCameraCanvas(const std::string& name, engine::Camera* cam, int order) {
        engine::Canvas* canvas = MakeCanvas(name, order);
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam);
        canvas->SetPlaneDistance(2.0f);
        canvas->SetSortingLayerName("UI");
        return canvas;
    }

    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                           glm::vec2 size) {
        auto* rt = engine::RectTransform::Of(
            engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                    glm::vec2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    }

    // An image with widget T on it.
    template <class T>
    static T* MakeWidget(const std::string& name, engine::Transform* parent, glm::vec2 pos = {0, 0},
                         glm::vec2 size = {200, 100}) {
        engine::Image* image = MakeImage(name, parent, pos, size);
        return image->gameObject()->template AddComponent<T>();
    }

    // Stretches a rect over its parent.
    static void Stretch(engine::RectTransform* rt) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }

protected:
    // Press, then release a frame later, at a screen point.
    void Tap(float x, float y) {
        input_.Tap(x, y);
        Frames(2);
    }

    engine::ScriptedInput input_;
    std::shared_ptr<engine::NullRenderBackend> backend_;
};
