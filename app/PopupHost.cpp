/*
 * Passes the battle's popup requests on to the current PopupManager, looked up afresh at each
 * call; without one, requests do nothing and no popup counts as open.
 */
#include "app/PopupHost.h"

#include "screens/PopupManager.h"
#include "screens/PopupNewCharacter.h"
#include "screens/PopupSpin.h"

namespace app {

bool PopupHost::hasPopup() const {
    const PopupManager* popups = PopupManager::Instance();
    return popups && popups->hasPopup();
}

void PopupHost::OpenPopupSpin(bool isWin, int reward) {
    // The outcome and reward are captured by value, so the callback does not depend on this call's
    // arguments.
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSpin>(PopupID::PopupSpin,
                                     [isWin, reward](PopupSpin* spin) { spin->SetData(isWin, reward); });
}

void PopupHost::OpenPopupNewCharacter(ItemID hero) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupNewCharacter>(PopupID::PopupNewCharacter, [hero](PopupNewCharacter* p) {
            p->SetData("New Character", hero, true);
        });
}

}  // namespace app
