/*
 * Carries out the steps common to a scene's start and end. SceneStart passes the camera to those
 * managers that exist before the tutorial's Init runs, and CleanUp and OnDisable both invoke Reset
 * ahead of the pool kill.
 */
#include "screens/BaseScene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/GameEvent.h"
#include "framework/ILiveContentPoolable.h"
#include "screens/FxClaimItem.h"
#include "screens/PopupManager.h"
#include "screens/TutorialManager.h"

namespace Tovane::Core {

void BaseScene::SceneStart() {
    engine::Time::SetTargetFrameRate(60);
    if (PopupManager* popups = PopupManager::Instance()) popups->OnSetupCamera(UICamera.get());
    if (FxClaimItem* fx = FxClaimItem::Instance()) fx->OnSetupCamera(UICamera.get());
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->OnSetupCamera(UICamera.get());
    currentSceneName = sceneName;
    engine::Time::SetTimeScale(1.0f);
    if (currentSceneName != SceneName::SplashScene)
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->Init();
}

void BaseScene::CleanUp() {
    // Listeners run first, while the pooled objects are still there to be used.
    Reset.Invoke();
    ILiveContentPoolable::KillEverything();
    engine::Debug::Log("Clean up scene");
}

void BaseScene::OnDisable() {
    // With the hub emptied first, events raised by the steps below no longer reach the old
    // subscribers.
    GameEvent::ClearDelegates();
    Reset.Invoke();
    ILiveContentPoolable::KillEverything();
    if (PopupManager* popups = PopupManager::Instance()) popups->DisableAllPopup();
}

}  // namespace Tovane::Core
