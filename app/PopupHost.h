#pragma once
// The battle controller's view of the popup manager in the game scene: whether a popup is open,
// the reward wheel at a level's end and the new-hero popup after a first merge.
#include "board/IPopupHost.h"
#include "engine/core/Component.h"

namespace app {

class PopupHost : public engine::Component, public IPopupHost {
public:
    bool hasPopup() const override;
    void OpenPopupSpin(bool isWin, int reward) override;
    // Opened by its identifier; without its template the manager says so and nothing opens.
    void OpenPopupNewCharacter(ItemID hero) override;

    bool WantsUpdates() const override { return false; }
};

}  // namespace app
