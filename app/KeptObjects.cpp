#include "app/KeptObjects.h"

#include "art/GameSounds.h"
#include "data/ShopManager.h"
#include "data/TimeSchedule.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/AudioAssistant.h"
#include "framework/VibrateManager.h"
#include "screens/Loader.h"
#include "services/AdsManager.h"

namespace app {
namespace {

template <class T>
T* Kept(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::SceneManager::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}

}  // namespace

bool MakeKeptObjects() {
    if (Tovane::Core::Loader::Instance()) return false;
    Tovane::Core::Loader::Create();
    art::FillAudioCatalogue(*Kept<AudioAssistant>("AudioAssistant"));
    Kept<VibrateManager>("VibrateManager");
    Kept<MyGame::AdsManager>("AdsManager");
    Kept<TimeSchedule>("TimeSchedule");
    Kept<ShopManager>("ShopManager");
    return true;
}

void InitKeptObjects() {
    // No load to fade out of: the cover goes at once.
    if (auto* loader = Tovane::Core::Loader::Instance()) loader->gameObject()->SetActive(false);
    User::Instance().Init();
    if (AudioAssistant* audio = AudioAssistant::main()) audio->Init();
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->Init();
    if (auto* ads = MyGame::AdsManager::Instance()) ads->Init();
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->Init();
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
}

}  // namespace app
