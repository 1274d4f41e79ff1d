#pragma once
// A seeded fight on a bare board: a line-up of heroes on the player's rows and enemies above, the
// start raised, frames stepped until one side is gone. Tests, the fight viewer and the benchmark
// share it; with a seed the outcome and the frame count repeat exactly.
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "framework/CharacterSide.h"
#include "framework/Content.h"
#include "framework/GameState.h"
#include "framework/Int2.h"
#include "framework/ItemID.h"

class GameManager;
class MainCharacter;
class Slot;

struct FightUnit {
    ItemID id = ItemID::None;
    int2 cell;
};

struct FightSetup {
    std::vector<FightUnit> heroes;   // on rows 0 to 2
    std::vector<FightUnit> enemies;  // on rows 3 and above
    uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    // A fight still undecided after this many frames stops as a draw.
    int64_t maxFrames = 60 * 60 * 10;

    // Heroes alternating between the melee and the ranged line (weakest first) over the player's
    // cells, and enemies of the two weakest kinds of each line from row 7 up, five to a row.
    static FightSetup LineUp(int heroCount, int enemyCount, uint64_t seed);
    // These kinds in order: heroes over the player's cells (at most 15), enemies from row 7 up,
    // five to a row.
    static FightSetup LineUpOf(const std::vector<ItemID>& heroes, const std::vector<ItemID>& enemies,
                               uint64_t seed);
};

struct FightSurvivor {
    ItemID id = ItemID::None;
    CharacterSide side = CharacterSide::Player;
    int2 cell;                 // where it was placed
    glm::vec2 position{0.0f};  // where it stands now, in world units
    int hp = 0;
};

struct FightResult {
    GameState outcome = GameState::Playing;  // Win, Lose, or Playing for a draw
    std::vector<FightSurvivor> survivors;    // in registry order
    int64_t frames = 0;                      // frames from the start of the battle to its end
    double seconds = 0;                      // those frames in game seconds
    int deaths = 0;
    int deadInPool = 0;  // dead units back in their pools once the fight has settled

    bool finished() const { return outcome == GameState::Win || outcome == GameState::Lose; }
    // "winner Player survivors 2 [Player A hp 120 at (1.30, 0.40), Player H hp 35 at (2.80, -0.50)]
    // frames 1234 (20.57 s)"
    std::string Summary() const;
};

class FightScene {
public:
    explicit FightScene(FightSetup setup);
    ~FightScene();
    FightScene(const FightScene&) = delete;
    FightScene& operator=(const FightScene&) = delete;

    // Seeds the generator and builds the content manager, the battle controller, the board and
    // the units. Expects an empty world (Engine::Reset).
    void Build();
    // The player's Play: the battle controller goes to Playing and the start is raised.
    void Begin();
    // One frame; false once the battle has ended or the frame limit is reached.
    bool Step();
    // Frames for the dead to finish dying and return to their pools (at most `seconds`).
    void Settle(double seconds = 5.0);
    // Build (unless already built), one frame, Begin, Step until the end, Settle.
    FightResult Run();

    FightResult Result() const;

    // Runs after every frame the scene steps (a window draws and paces there); false stops the
    // fight and the settling, as when the window is closed.
    void SetFrameHook(std::function<bool()> hook) { frameHook_ = std::move(hook); }
    bool stopped() const { return stopped_; }

    // Templates of these unit kinds, of the effects their animations emit and of the board cell.
    static std::vector<Kestor::GameCore::Content::Item> Templates(const std::vector<ItemID>& kinds);
    GameManager* manager() const;
    Slot* CellAt(int2 cell) const;
    const std::vector<std::pair<int2, Slot*>>& cells() const { return cells_; }
    int64_t battleFrames() const { return battleFrames_; }

private:
    void BuildBoard(int rows);
    MainCharacter* Place(const FightUnit& unit);
    void StepFrame();

    FightSetup setup_;
    int64_t battleFrames_ = 0;
    int deaths_ = 0;
    std::function<bool()> frameHook_;
    bool stopped_ = false;
    bool built_ = false;
    engine::Subscription deathListener_;
    std::vector<std::pair<int2, Slot*>> cells_;
};
