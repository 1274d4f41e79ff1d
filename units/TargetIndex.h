#pragma once
// The live units of each side ordered by world x, for the nearest-opponent search every moving
// unit makes every frame. A unit's transform tells the index when it may have moved, and its side
// when it changed; the index re-reads and re-files only those units before a search. A search
// walks out from the searcher's x over the opponents that can still be nearer than the best so far,
// with the positions as they are at that moment.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/CharacterSide.h"

class MainCharacter;

class TargetIndex {
public:
    TargetIndex() = default;
    TargetIndex(const TargetIndex&) = delete;
    TargetIndex& operator=(const TargetIndex&) = delete;
    ~TargetIndex();

    // Joining order is the tie order: the same order as the live registry.
    void Add(MainCharacter* unit);
    void Remove(MainCharacter* unit);
    // The unit changed sides: filed with its new side, keeping its place in the joining order.
    void Refile(MainCharacter* unit);

    // The nearest unit not of side `own`, targetable, not about to be destroyed and with hit points
    // left; of equally near ones the first to join. Null when there is none.
    MainCharacter* Nearest(const glm::vec3& from, CharacterSide own);

private:
    struct Entry {
        glm::vec3 at{0.0f};  // the unit's position() as of its last move
        uint64_t order = 0;
        MainCharacter* unit = nullptr;
        engine::Ref<MainCharacter> alive;
    };
    using Side = std::vector<Entry>;

    static void Moved(void* unit);
    static int SideOf(const MainCharacter* unit);
    void Insert(MainCharacter* unit, uint64_t order);
    void Erase(MainCharacter* unit);
    // Re-reads the units that moved and moves their entries to their new places.
    void Refresh();
    void Place(Side& side, size_t slot);
    static void SetSlot(Side& side, size_t slot);
    void Search(const Side& side, const glm::vec3& from, MainCharacter*& best, float& bestDistance,
                float& bestSquared, uint64_t& bestOrder) const;

    std::array<Side, 2> sides_;
    std::vector<engine::Ref<MainCharacter>> moved_;
    uint64_t nextOrder_ = 0;
};
