#pragma once
// What must hold after every frame, whatever the player did: each cell holds at most one unit, the
// saved formation is the board while a level is prepared, gold is never negative, at most one popup
// is on its way out, and game time runs at a speed the game offers (stopped, normal or double).
#include <string>

namespace app {

// The first rule broken, in words; empty when all hold.
std::string BrokenInvariant();

}  // namespace app
