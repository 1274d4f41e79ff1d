#pragma once
// The game's generated art: which images exist and what each shows. Every image the configuration
// assets name gets one, read from the assets themselves:
//   Managers/SpriteManager        item icons: hero portraits (and their "_noel" looks), skills,
//                                 gold, ads; an unknown item gets a labelled icon
//   Managers/CharacterDataManager unit bodies by skeletonMaterial (board and interface looks),
//                                 bulletID (projectiles), fxItems, bulletDestroy and tu_skill_fx
//                                 (effects)
// Heroes are coloured by line (melee warm, ranged cool) and merge order, carry their letter, a
// star mark per star and their merge rank. Bosses are horned beasts. The fixed interface set
// below (board cells, coins, buttons, icons, bars) is for the game code to use by name.
#include <filesystem>
#include <string>
#include <vector>

#include "art/ArtGenerator.h"

namespace art {

inline constexpr const char* kCellPlayer = "cell_player";
inline constexpr const char* kCellEnemy = "cell_enemy";
inline constexpr const char* kCellHighlight = "cell_highlight";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kHpBarBack = "HpBarBg";
inline constexpr const char* kHpBarFill = "HpBarFill";
inline constexpr const char* kSideMark = "SideMark";
inline constexpr const char* kBannerWin = "banner_win";
inline constexpr const char* kBannerLose = "banner_lose";
inline constexpr const char* kBannerDraw = "banner_draw";
inline constexpr const char* kTutHand = "tut_hand";

struct GameArt {
    std::vector<ArtDescription> descriptions;
    std::vector<std::string> problems;  // assets that could not be read, entries without an image
};

// Reads the assets through engine::Resources (its root decides which assets).
GameArt GameArtDescriptions();
// The fixed interface set alone.
std::vector<ArtDescription> InterfaceArtDescriptions();
// Registers everything, painted when first read; problems are logged as warnings. With a cache file
// the pixels are kept there once painted (see ArtCache). Returns the number of images.
int RegisterGameArt(const std::filesystem::path& cacheFile = {});

// Colour of a hero by line (0 melee, 1 ranged) and merge order among `count` heroes of its line.
engine::Color HeroColor(int line, int mergeOrder, int count);

}  // namespace art
