#pragma once
// The first scene's controller. Its start is the start-up routine, one step a frame: the loader's
// progress, the profile, the managers every later scene uses (audio, haptics, ads, timers), the
// consent popup on the very first start, a moment for the app-open ad, the day counters, and then
// the game scene through the loader. The scene base's own start (cameras, tutorial) never runs here.
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "screens/BaseScene.h"

namespace Tovane::Core {
class Popup;
}

class SplashScene : public Tovane::Core::BaseScene {
public:
    SplashScene() { sceneName = SceneName::SplashScene; }

    // The consent popup has closed, or was not needed.
    bool closedGDPR = false;
    // The steps of the routine done so far (1 to 12); the routine has ended at 12.
    int stepsDone = 0;

protected:
    void SceneStart() override;

private:
    engine::Routine StartRoutine();
    engine::Routine ConsentGate();
    void OnConsentOpened(Tovane::Core::Popup* popup);

    engine::Subscription consentClosed_;
    bool consentShown_ = false;
};
