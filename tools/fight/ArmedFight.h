#pragma once
// The 15-against-40 fight with the ranged heroes firing their own attacks: every ranged kind in the
// back rows, five melee heroes in front, each unit armed as its kind's template means it to be
// (its own attack, a hit-point bar). The benchmark and the pinned outcomes share it.
#include <cstdint>

#include "tools/fight/FightScene.h"

namespace ArmedFight {

// Ten ranged heroes (one of each kind, weakest first) behind five melee ones, against the usual
// forty enemies.
FightSetup LineUp(uint64_t seed);
// After FightScene::Build: adds the projectile, bar and effect templates and arms every unit.
void Arm();

}  // namespace ArmedFight
