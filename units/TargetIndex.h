#pragma once
// The live units of each side filed in a grid of square cells by world x and y, for the
// nearest-opponent search every moving unit makes every frame. A unit's transform tells the index
// when it may have moved, and its side when it changed; the index re-reads and re-files only those
// units before a search. A search looks at the cells in rings around the searcher's cell and stops
// once a ring cannot hold anything nearer than the best so far, with the positions as they are at
// that moment.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/CharacterSide.h"

class MainCharacter;

class TargetIndex {
public:
    // Cells to a row and rows to a side; a row's cells are the bits of one word.
    static constexpr int kCells = 64;

    TargetIndex();
    TargetIndex(const TargetIndex&) = delete;
    TargetIndex& operator=(const TargetIndex&) = delete;
    ~TargetIndex();

    // Joining order is the tie order: the same order as the live registry.
    void Add(MainCharacter* unit);
    void Remove(MainCharacter* unit);
    // The unit changed sides: filed with its new side, keeping its place in the joining order.
    void Refile(MainCharacter* unit);

    // Whether a unit the player holds may be chosen.
    enum class Held { Skipped, Taken };

    // The nearest unit not of side `own`, not about to be destroyed, with hit points left and,
    // unless `held` says otherwise, targetable; of equally near ones the first to join. Null when
    // there is none.
    // `guess`, when it may be chosen, is measured first so most cells are ruled out at once (the
    // last pick of a searcher that asks every frame); it does not change the answer.
    MainCharacter* Nearest(const glm::vec3& from, CharacterSide own, Held held = Held::Skipped,
                           MainCharacter* guess = nullptr);

private:
    struct Entry {
        glm::vec3 at{0.0f};  // the unit's position() as of its last move
        uint32_t order = 0;
        engine::Ref<MainCharacter> alive;
    };
    using Cell = std::vector<Entry>;
    struct Side {
        std::vector<Cell> cells;
        // A bit for each cell holding an entry, a word to a row, so empty cells cost nothing.
        std::array<uint64_t, kCells> rows{};
        // The cells ever used, so rings past them are not looked at.
        int minX = 0, maxX = -1, minY = 0, maxY = -1;
    };
    struct Best {
        MainCharacter* unit = nullptr;
        float distance = 0;
        float squared = 0;
        uint32_t order = 0;
    };

    static void Moved(void* unit);
    static int SideOf(const MainCharacter* unit);
    static int Column(float x);
    static int CellOf(const glm::vec3& at);
    void Insert(MainCharacter* unit, uint32_t order);
    void Erase(MainCharacter* unit);
    void Push(Side& side, int cell, Entry e);
    // Re-reads the units that moved and moves their entries to their new cells.
    void Refresh();
    static void Search(const Side& side, const glm::vec3& from, Held held, Best& best);
    static void Consider(const Cell& cell, const glm::vec3& from, Held held, Best& best);
    static bool Eligible(const MainCharacter* c, Held held);

    std::array<Side, 2> sides_;
    // Buffers of cells that emptied, handed to the next cells that fill, so units walking onto
    // cells never used before do not allocate.
    std::vector<Cell> spareCells_;
    std::vector<engine::Ref<MainCharacter>> moved_;
    uint32_t nextOrder_ = 0;
};
