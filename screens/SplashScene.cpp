/*
 * Starts the game in one coroutine that brings the services up step by step and then loads the
 * game scene. Yields between the early steps let frames pass, and stepsDone records how far the
 * routine got. The profile is set up first because later steps, the consent gate among them, read
 * and write it. The gate is a nested routine that holds back what follows, ads included, until the
 * player answers or the popup fails.
 */
#include "screens/SplashScene.h"

#include <string>

#include "data/CollectionManager.h"
#include "data/PlayDays.h"
#include "data/ShopManager.h"
#include "data/TimeSchedule.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "framework/AudioAssistant.h"
#include "framework/VibrateManager.h"
#include "screens/Loader.h"
#include "screens/PopupManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"

void SplashScene::SceneStart() {
    StartCoroutine(StartRoutine());
}

engine::Routine SplashScene::StartRoutine() {
    User& user = User::Instance();

    currentSceneName = sceneName;
    if (auto* loader = Tovane::Core::Loader::Instance()) loader->FakeLoading();
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    user.Init();
    stepsDone = 1;
    co_yield nullptr;

    if (AudioAssistant* audio = AudioAssistant::main()) {
        audio->Init();
        audio->PlayMusic("Menu");
    }
    stepsDone = 2;
    co_yield nullptr;

    if (auto* vibrate = VibrateManager::Instance()) vibrate->Init();
    stepsDone = 3;
    co_yield nullptr;

    // The session is counted once the consent gate is passed: a first start killed at the popup
    // must come back as the first session again.
    stepsDone = 4;
    co_yield nullptr;

    co_yield ConsentGate();
    user.SetSessionCount(user.SessionCount() + 1);
    if (auto* ads = MyGame::AdsManager::Instance()) ads->Init();
    stepsDone = 5;
    co_yield nullptr;

    if (auto* collection = CollectionManager::Instance()) collection->Init();
    stepsDone = 6;
    co_yield nullptr;

    if (auto* schedule = TimeSchedule::Instance()) schedule->Init();
    stepsDone = 7;
    co_yield nullptr;

    if (auto* shop = ShopManager::Instance()) shop->Init();
    stepsDone = 8;
    co_yield nullptr;

    // Delays the remaining steps by the configured seconds: a value of 3 holds the game scene back
    // for three seconds.
    if (MyGame::AdsManager::IsSpamAds()) {
        const int wait = FirebaseRemote::Instance().WaitAOA();
        engine::Debug::Log("[AOA] wait aoa " + std::to_string(wait));
        co_yield engine::WaitForSeconds{static_cast<float>(wait)};
    }
    stepsDone = 9;

    if (user.SessionCount() > 0 && !user.IsCompletedTutID(TutID::Level1))
        user.SetCompletedTutID(TutID::Level1);
    stepsDone = 10;

    PlayDays::Count(user, TimeSchedule::GetTime());
    stepsDone = 11;

    if (auto* loader = Tovane::Core::Loader::Instance())
        loader->LoadScene("GameScene");
    else
        engine::Debug::LogError("SplashScene: no loader to load the game scene");
    // Reached without a loader too, so 12 means the routine ended, not that a scene is loading.
    stepsDone = 12;
}

engine::Routine SplashScene::ConsentGate() {
    User& user = User::Instance();
    // Starts as answered, so a profile with ShowedGDPR already set skips the popup.
    closedGDPR = true;
    if (user.Get(ItemID::ShowedGDPR) == 0) {
        closedGDPR = false;
        consentShown_ = false;
        if (PopupManager* popups = PopupManager::Instance())
            popups->Open(PopupID::PopupGDPR, [this](Tovane::Core::Popup* popup) { OnConsentOpened(popup); });
        // Waits for the answer for as long as the player takes; a popup that never showed, or went
        // away without closing, cannot give one.
        for (int frame = 0; !closedGDPR; ++frame) {
            PopupManager* popups = PopupManager::Instance();
            const bool showing = popups && popups->IsPopupActive(PopupID::PopupGDPR);
            if (showing) consentShown_ = true;
            // The popup may be absent in frames 0 and 1; from frame 2 absence counts as failure,
            // and one that was seen and is gone fails at once. A normal close does not get here,
            // as closedGDPR ends the loop first.
            if (!showing && (consentShown_ || frame >= 2)) {
                engine::Debug::LogError(
                    "SplashScene: the consent popup could not be shown; consent declined");
                consentClosed_.Reset();
                // The early return leaves ShowedGDPR unset, so the next start asks again, while
                // this start goes on without consent.
                user.Set(ItemID::IronSource_Consent, 0, AdLocation::None);
                co_return;
            }
            co_yield nullptr;
        }
        consentClosed_.Reset();
    }
    user.Set(ItemID::ShowedGDPR, 1, AdLocation::None);
}

void SplashScene::OnConsentOpened(Tovane::Core::Popup* popup) {
    // The listener captures this and is held in consentClosed_, which the gate resets on both ways
    // out of the wait, so a later close cannot touch the flag.
    consentClosed_ = popup->onClose.AddListener([this] { closedGDPR = true; });
}
