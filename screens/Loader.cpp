/*
 * Builds the splash cover once and reuses it for each scene change. LoadScene shows the cover and
 * starts LoadRoutine, which waits for the new scene, fades the cover and ends in Finish, which
 * hides the object. Leaving the splash scene takes a longer path: the bar started by FakeLoading
 * is first run to full, and the text cycle stops before the fade.
 */
#include "screens/Loader.h"

#include <memory>

#include "board/GameManager.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/WaitForSecondsCache.h"
#include "screens/BaseScene.h"
#include "screens/UiKit.h"

namespace Tovane::Core {

namespace {

constexpr const char* kTexts[] = {"Loading", "Loading.", "Loading..", "Loading..."};

}  // namespace

Loader::Loader() : txtLoadingDelay(WaitForSecondsCache::Get(0.2f)) {}

Loader* Loader::Create() {
    engine::Canvas* canvas = UiKit::ScreenCanvas("Loader", 100);
    engine::GameObject* root = canvas->gameObject();
    engine::SceneManager::DontDestroyOnLoad(root);
    // Inactive while it is being built, so that OnEnable runs with the slider and scaler already
    // set.
    root->SetActive(false);
    Loader* loader = root->AddComponent<Loader>();
    loader->canvasScaler = root->GetComponent<engine::CanvasScaler>();

    engine::Image* cover =
        UiKit::Image("SplashBG", root->transform(), "", {0, 0}, {0, 0}, {0.09f, 0.1f, 0.16f, 1});
    UiKit::Stretch(cover->rectTransform());
    loader->splashBG = cover->gameObject()->AddComponent<engine::CanvasGroup>();

    engine::RectTransform* group = UiKit::Rect("Progress", cover->transform(), {0, -600}, {800, 200});
    loader->objProgress = group->gameObject();
    engine::Image* back = UiKit::Image("Slider", group, "", {0, 0}, {760, 40}, {0.2f, 0.22f, 0.3f, 1});
    engine::RectTransform* area = UiKit::StretchedRect("Fill Area", back->transform());
    engine::Image* fill = UiKit::Image("Fill", area, "bar_progress", {0, 0}, {0, 0});
    UiKit::Stretch(fill->rectTransform());
    auto* bar = back->gameObject()->AddComponent<engine::Slider>();
    bar->SetFillRect(fill->rectTransform());
    // The bar only displays progress; the player cannot drag it.
    bar->SetInteractable(false);
    loader->slider = bar;
    loader->txtLoading = UiKit::Label("TxtLoading", group, kTexts[0], UiKit::kBodySize, {0, 70}, {600, 60});
    group->gameObject()->SetActive(false);
    // At start-up the cover is the splash screen itself.
    root->SetActive(true);
    return loader;
}

// Each activation empties the bar, so a load that reactivates the loader starts from zero. At
// start-up the loader is already active and the bar keeps its progress.
void Loader::OnEnable() {
    if (slider) slider->SetValue(0.0f);
    if (canvasScaler && GameManager::IsTablet()) canvasScaler->SetMatchWidthOrHeight(0.6f);
}

void Loader::FakeLoading() {
    if (objProgress) objProgress->SetActive(true);
    if (slider) {
        engine::Slider* s = slider.get();
        // The handle is kept so that LoadRoutine can stop this stage when the scene is ready
        // early.
        fakeFill_ =
            engine::Tween::To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, 0.8f, 3.0f)
                .SetEase(engine::Ease::Linear)
                .SetTarget(s);
    }
    txtLoadingRoutine = StartCoroutine(TextLoading());
}

engine::Routine Loader::TextLoading() {
    if (txtLoading) txtLoading->SetText(kTexts[0]);
    // Shows each text in turn, with i = 4 back at the first. The bound ends the cycle after 999
    // waits, about 200 s, if nobody stops it.
    for (int i = 1; i < 1000; ++i) {
        co_yield txtLoadingDelay;
        if (txtLoading) txtLoading->SetText(kTexts[i % 4]);
    }
}

void Loader::StopTextLoading() {
    if (txtLoadingRoutine) StopCoroutine(txtLoadingRoutine);
    // Clearing the handle makes a second call harmless.
    txtLoadingRoutine = {};
}

void Loader::LoadScene(const std::string& sceneName) {
    // Finish left the object inactive, and a coroutine needs an active one, so this comes before
    // StartCoroutine.
    gameObject()->SetActive(true);
    if (splashBG) splashBG->SetAlpha(1.0f);
    if (objProgress) objProgress->SetActive(BaseScene::currentSceneName == SceneName::SplashScene);
    // Saved before the load begins, because LoadRoutine asks afterwards which scene was left.
    BaseScene::prevSceneName = BaseScene::currentSceneName;
    StartCoroutine(LoadRoutine(sceneName));
}

// The name is taken by value: the routine outlives the call, and a reference could dangle after
// the first wait.
engine::Routine Loader::LoadRoutine(std::string sceneName) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    // Without an operation there is nothing to wait for, and the cover goes straight to its fade.
    if (op) {
        op->allowSceneActivation = true;
        while (!op->isDone()) co_yield nullptr;
    }
    if (BaseScene::prevSceneName != SceneName::SplashScene) {
        if (splashBG)
            engine::Tween::DOFade(splashBG.get(), 0.0f, 1.0f).SetUpdate(true).OnComplete([this] {
                Finish();
            });
        else
            Finish();
        co_return;
    }
    // The first load after start-up: the bar fills up in real time before the cover goes.
    fakeFill_.Kill();
    // Runs after the bar is full, or at once without a slider.
    auto fade = [this] {
        StopTextLoading();
        if (splashBG)
            engine::Tween::DOFade(splashBG.get(), 0.0f, 0.5f).SetUpdate(true).OnComplete([this] {
                Finish();
            });
        else
            Finish();
    };
    if (slider) {
        // The first stage was killed above so that two tweens do not drive one slider. This one
        // starts from the value reached: a bar at 0.5 goes to 1 in one second.
        engine::Slider* s = slider.get();
        engine::Tween::To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, 1.0f, 1.0f)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetTarget(s)
            .OnComplete(fade);
    } else {
        fade();
    }
}

// Hides the loader instead of destroying it, so the next LoadScene can use it again.
void Loader::Finish() {
    gameObject()->SetActive(false);
}

}  // namespace Tovane::Core
