#pragma once
// What the battle controller needs of the popup manager: whether a popup is open, the reward wheel
// at the end of a level and the new-hero popup after a first merge.
#include "framework/ItemID.h"

class IPopupHost {
public:
    virtual bool hasPopup() const = 0;
    // The reward wheel with the level's outcome and gold.
    virtual void OpenPopupSpin(bool isWin, int reward) = 0;
    // "New Character" with the hero just made.
    virtual void OpenPopupNewCharacter(ItemID hero) = 0;

protected:
    IPopupHost() = default;
    virtual ~IPopupHost() = default;
};
