#include "app/PopupHost.h"

#include "screens/PopupManager.h"
#include "screens/PopupSpin.h"

namespace app {

bool PopupHost::hasPopup() const {
    const PopupManager* popups = PopupManager::Instance();
    return popups && popups->hasPopup();
}

void PopupHost::OpenPopupSpin(bool isWin, int reward) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSpin>(PopupID::PopupSpin,
                                     [isWin, reward](PopupSpin* spin) { spin->SetData(isWin, reward); });
}

void PopupHost::OpenPopupNewCharacter(ItemID) {
    if (PopupManager* popups = PopupManager::Instance()) popups->Open(PopupID::PopupNewCharacter, {});
}

}  // namespace app
