#pragma once

// The level's state, owned by the battle controller.
enum class GameState : int {
    Prepare = 0,
    Playing = 1,
    Win = 2,
    Lose = 3,
};
