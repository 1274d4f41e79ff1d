#pragma once
// The game's generated sounds and music: a short synthesized clip for every sound name the game
// plays through the audio manager (buttons, coins, spawns, shots, skills, wins and losses, the
// reward wheel, each hero's pick-up and drop by its item name, the units' effect sounds named by
// Managers/CharacterDataManager) and two looping tracks, "Menu" and "Battle".
#include <string>
#include <vector>

#include "engine/paint/SoundSynth.h"

class AudioAssistant;

namespace art {

std::vector<engine::SoundRecipe> GameSoundRecipes();
std::vector<engine::SoundRecipe> GameMusicRecipes();
// The sound names above: the fixed ones, then the hero item names and effect sounds of the assets.
std::vector<std::string> GameSoundNames();

// Makes every clip and registers it in engine::AudioClipRegistry; returns the count.
int RegisterGameSounds();
// Gives the manager's catalogue one entry per generated sound and music track (clips from the
// registry, registering them first when missing). Entries it already has are kept.
void FillAudioCatalogue(AudioAssistant& audio);

}  // namespace art
