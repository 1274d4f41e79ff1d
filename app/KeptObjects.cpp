/*
 * Builds the objects that outlive scene changes, and later initialises them. The work is split in
 * two: creation adds the components and connects the service hooks, and initialisation then loads
 * the profile and starts the managers through their shared instances. Creation must come first,
 * since initialisation silently passes over a manager that does not exist.
 */
#include "app/KeptObjects.h"

#include <string>

#include "art/GameSounds.h"
#include "data/CollectionManager.h"
#include "data/ShopManager.h"
#include "data/TimeSchedule.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/AudioAssistant.h"
#include "framework/VibrateManager.h"
#include "screens/GameScene.h"
#include "screens/Loader.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "services/AdsManager.h"
#include "services/BuyManager.h"
#include "services/FirebaseManager.h"

namespace app {
namespace {

engine::GameObject* KeptObject(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::SceneManager::DontDestroyOnLoad(go);
    return go;
}

// The object is marked to survive scene loads before its component is added.
template <class T>
T* Kept(const char* name) {
    return KeptObject(name)->AddComponent<T>();
}

// An ad closing over a pausing popup must leave the game stopped.
float ResumeTimeScale() {
    // One pausing popup among those open is enough to give 0; otherwise the game screen's chosen
    // speed is restored, which need not be 1.
    if (const PopupManager* popups = PopupManager::Instance())
        for (const Tovane::Core::Popup* p : popups->GetOpeningPopups())
            if (p->isPause) return 0.0f;
    return GameScene::timeScale;
}

void ShowNotice(const std::string& title, const std::string& message) {
    // Both texts are copied into the callback, so it does not depend on the caller's strings.
    // Without a popup manager the notice is dropped.
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupNotice>(PopupID::PopupNotice,
                                       [title, message](PopupNotice* n) { n->SetData(title, message); });
}

void SetServiceHooks() {
    MyGame::AdsManager::resumeTimeScale = ResumeTimeScale;
    BuyManager::showNotice = ShowNotice;
}

}  // namespace

bool MakeKeptObjects() {
    // The loader marks that the set exists. A second call returns false here and creates no
    // duplicates.
    if (Tovane::Core::Loader::Instance()) return false;
    Tovane::Core::Loader::Create();
    // The catalogue is filled at creation, so the sounds are listed before InitKeptObjects
    // initialises the audio.
    art::FillAudioCatalogue(*Kept<AudioAssistant>("AudioAssistant"));
    Kept<VibrateManager>("VibrateManager");
    // Analytics sets itself up on its first frame, which also starts the remote fetch the ad
    // manager waits for; the ad manager waits for the consent answer (Init).
    engine::GameObject* services = KeptObject("Services");
    services->AddComponent<FirebaseManager>();
    services->AddComponent<MyGame::AdsManager>();
    services->AddComponent<BuyManager>();
    Kept<TimeSchedule>("TimeSchedule");
    Kept<ShopManager>("ShopManager");
    Kept<CollectionManager>("CollectionManager");
    SetServiceHooks();
    return true;
}

void InitKeptObjects() {
    // No load to fade out of: the cover goes at once.
    if (auto* loader = Tovane::Core::Loader::Instance()) loader->gameObject()->SetActive(false);
    // The profile is initialised before the managers below, so they start with the player's data
    // in place.
    User::Instance().Init();
    if (AudioAssistant* audio = AudioAssistant::main()) audio->Init();
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->Init();
    if (auto* ads = MyGame::AdsManager::Instance()) ads->Init();
    if (CollectionManager* collection = CollectionManager::Instance()) collection->Init();
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->Init();
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
}

}  // namespace app
