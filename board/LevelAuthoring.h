#pragma once
// The level database's authoring check: it reports records that cannot play as authored and
// derives the tables the game reads (the merge orders, the bosses, the gold value of each hero and
// the player heroes of each bonus level). It runs while the levels are authored, and as a test over
// the shipped asset; never on a player's device.
#include <string>
#include <vector>

class CharacterDataManager;
class GridCreator;

// The gold value of a hero of merge order m: the prices 288, 416, 544, ... of 2^m base heroes.
int GoldMergeValue(int mergeOrder);

// Runs the check on g in place: the errors, in the order found (each is also logged).
std::vector<std::string> CheckGridCreator(GridCreator& g, const CharacterDataManager& registry);
