/*
 * Stores a changed side before telling the owner; an equal one is ignored.
 */
#include "units/UnitSide.h"

#include "units/MainCharacter.h"

UnitSide& UnitSide::operator=(CharacterSide side) {
    if (side == side_) return *this;
    side_ = side;
    owner_->SideChanged();
    return *this;
}
