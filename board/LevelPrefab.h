#pragma once
// The map of one normal level: the board's cells with the units on them. It brings the level's
// enemies in by waves, one band of formation rows at a time, spawns the player's saved formation
// (with the heroes that died last level put back) and rebuilds a formation from the board.
#include <utility>
#include <vector>

#include "data/DoiHinh.h"
#include "data/GridCreator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/CharacterSide.h"
#include "framework/Int2.h"
#include "framework/ItemID.h"

class MainCharacter;
class Slot;

class LevelPrefab : public engine::Component {
public:
    // One wave: the formation rows it takes and how far down it lands.
    struct Band {
        int minY;
        int maxY;  // wave 5 runs to the top of the board
        int offSetY;
        float scale;
    };
    static constexpr int kLastWave = 5;
    static const Band& BandOf(int wave);
    // The wave whose band holds this formation row, or -1 (rows 3 to 6 and the gaps).
    static int WaveOfRow(int row);

    int level = 0;
    std::vector<engine::Ref<Slot>> allSlots;
    std::vector<int2> listPosM;  // the melee row 2
    std::vector<int2> listPosR;  // the ranged rows 0 and 1
    int allEnemy = 0;            // enemies of the level not yet killed
    int EnemyInWave = 0;         // spawned and not yet killed
    int Wave = 0;
    int offSetY = 0;
    std::vector<std::pair<ItemID, int2>> listEnemyInWave;
    int maxYWave = 0;
    int allWaveInLevel = 0;
    int lastWaveShowInter = -1;

    // A level start: enemy count, wave 0 and the player's formation.
    void SpawnEnemyData(const LevelData& data);
    // A new unit of id on the cell at pos, set up idle, at uniform scale; null without that cell.
    MainCharacter* SpawnContent(ItemID id, int2 pos, float scale);
    void SpawnNextWave();
    // Once a wave step finds nothing to bring in, no later step will: the trigger stops asking.
    bool NoWaveLeft() const { return noWaveLeft_; }

    // Puts back the dead heroes while the formation has room, then spawns it.
    void SpawnDoiHinh(DoiHinh& doiHinh);
    // Rebuilds the formation from the cells of that side, column by column; the player's side is
    // saved and announced.
    void SaveDoiHinh(DoiHinh& doiHinh, CharacterSide side);

    // The first cell at that coordinate, or null.
    Slot* SlotAt(int2 pos) const;

    // Enemies on rows between the wave bands: logs "Loi doi hinh enemy level <level>"; true then.
    static bool GetLevelError(const LevelData& data);

    // The put-back of dead heroes into a formation, without spawning (the level start's first step).
    // Returns how many of the list went back.
    static size_t PutBackDead(DoiHinh& doiHinh, const std::vector<std::pair<ItemID, int2>>& dead,
                              const std::vector<int2>& meleeCells, const std::vector<int2>& rangedCells);

private:
    void SpawnWave(int wave);
    void ListSpawn(int wave);
    // The remote rule: from a level on, the listed waves of a running battle try one interstitial.
    void ShowWaveInterstitial(int wave);

    LevelData data_;  // the record the map was filled from, also when it was drawn at random
    bool noWaveLeft_ = false;
};
