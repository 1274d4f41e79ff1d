#include "screens/BaseScene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/GameEvent.h"
#include "framework/ILiveContentPoolable.h"
#include "screens/FxClaimItem.h"
#include "screens/PopupManager.h"

namespace Tovane::Core {

void BaseScene::SceneStart() {
    engine::Time::SetTargetFrameRate(60);
    if (PopupManager* popups = PopupManager::Instance()) popups->OnSetupCamera(UICamera.get());
    if (FxClaimItem* fx = FxClaimItem::Instance()) fx->OnSetupCamera(UICamera.get());
    // The tutorial's camera set-up and start come with the tutorial.
    currentSceneName = sceneName;
    engine::Time::SetTimeScale(1.0f);
}

void BaseScene::CleanUp() {
    Reset.Invoke();
    ILiveContentPoolable::KillEverything();
    engine::Debug::Log("Clean up scene");
}

void BaseScene::OnDisable() {
    GameEvent::ClearDelegates();
    Reset.Invoke();
    ILiveContentPoolable::KillEverything();
    if (PopupManager* popups = PopupManager::Instance()) popups->DisableAllPopup();
}

}  // namespace Tovane::Core
