#pragma once
// The battle controller's drag and merge: in a normal level a picked-up hero is dropped onto an equal
// hero (merge into the next of its line), a different one (swap) or a free cell (move), and every
// drop onto another cell saves the formation; in a bonus level a merge line through equal heroes
// turns them into one stronger hero and starts the battle.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/ItemID.h"

class GameManager;
class MainCharacter;
class Slot;

namespace engine {
class LineRenderer;
}

class DragMerge {
public:
    explicit DragMerge(GameManager& owner) : owner_(owner) {}

    bool dragging = false;
    engine::Ref<Slot> dragSlot;
    engine::Ref<Slot> nextSlot;
    ItemID nextMerge = ItemID::None;
    engine::Ref<engine::LineRenderer> mergeLine;
    std::vector<engine::Ref<Slot>> mergeList;

    // The pointer went down over this cell (null: over no cell).
    void Press(Slot* cell);
    // Held over the board at this world point.
    void Hold(const glm::vec3& point);
    void Release();

    // The player cell nearest to a world point (the first of equals), or null without any.
    static Slot* NearestPlayerSlot(const glm::vec3& point);
    // The hero a merge line of n equal heroes of this hero's line gives; None when the line is
    // shorter than n.
    static ItemID LineMergeResult(ItemID dragged, int n);
    static float LineMergeScale(int n);

private:
    void ReleaseLine();
    void ReleaseDrop();
    void Drop(Slot* from, Slot* to);
    void CancelLine();

    GameManager& owner_;
};
