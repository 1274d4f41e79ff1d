#pragma once

// Which side a unit or a board cell belongs to.
enum class CharacterSide : int {
    Enemy = 0,
    Player = 1,
};
