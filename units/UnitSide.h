#pragma once
// A unit's side: read as a plain CharacterSide, while a change re-files the unit in the target
// index, which keeps each side's units apart.
#include "framework/CharacterSide.h"

class MainCharacter;

class UnitSide {
public:
    explicit UnitSide(MainCharacter* owner) : owner_(owner) {}
    UnitSide(const UnitSide&) = delete;
    UnitSide& operator=(const UnitSide&) = delete;

    UnitSide& operator=(CharacterSide side);
    operator CharacterSide() const { return side_; }

private:
    MainCharacter* owner_;
    CharacterSide side_ = CharacterSide::Enemy;
};
