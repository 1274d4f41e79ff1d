#pragma once
// Changes scenes behind the splash cover: the next scene loads in the background and the cover
// fades once it is active. At start-up a progress bar fills in two stages under a cycling
// "Loading" text. It lives on an object kept across loads, so its fade ends in the new scene.
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Singleton.h"

namespace engine {
class CanvasGroup;
class CanvasScaler;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Tovane::Core {

class Loader : public Singleton<Loader> {
public:
    engine::Ref<engine::CanvasGroup> splashBG;
    engine::Ref<engine::GameObject> objProgress;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> txtLoading;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Coroutine txtLoadingRoutine;
    // The shared wait of 0.2 s of game time between two texts.
    engine::WaitForSeconds txtLoadingDelay;

    Loader();

    // The loader's canvas, cover, bar and text, kept across scene loads; active, covering the screen.
    static Loader* Create();

    // The first stage of the bar (to 0.8 in 3 s of game time) and the text cycle.
    void FakeLoading();
    void LoadScene(const std::string& sceneName);

    void OnEnable() override;

private:
    engine::Routine TextLoading();
    engine::Routine LoadRoutine(std::string sceneName);
    void StopTextLoading();
    void Finish();

    engine::Tweener fakeFill_;
};

}  // namespace Tovane::Core
