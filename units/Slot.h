#pragma once
// One cell of the board. It holds at most one unit, knows its board coordinate and its side, and
// shows a highlight while a dragged hero is over it. The player's cells are also listed in a
// registry in which drags and purchases look for cells.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/CharacterSide.h"
#include "framework/Int2.h"
#include "framework/Item.h"

namespace engine {
class GameObject;
}
class MainCharacter;

class Slot : public Zarnet::Item {
public:
    // The first row of the enemy's side.
    static constexpr int Area_Y = 3;
    // The player's cells of the current map, in the order they got their side.
    static std::vector<engine::Ref<Slot>> allPlayerSlots;

    // Template values: the visible model (its renderer's bounds give the cell size) and the
    // highlight shown while a dragged hero is over the cell.
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> highlight;

    MainCharacter* content() const;
    // Places the unit on this cell (parented, tilted, given the cell's side and physics layer and
    // released from the cell it stood on); null only empties the cell.
    void SetContent(MainCharacter* unit);

    const int2& position() const { return _position; }
    // Also decides the side: rows below Area_Y are the player's.
    void SetPosition(const int2& p);
    CharacterSide side() const { return _side; }
    // A player cell joins allPlayerSlots.
    void SetSide(CharacterSide s);

    // The size of the model's renderer bounds; zero without a model renderer.
    glm::vec3 GetBounds() const;
    void SetHighlight(bool on);

    // Empties the player-cell registry (every level start, before the map is generated).
    static void InitAll();

    bool WantsUpdates() const override { return false; }

private:
    engine::Ref<MainCharacter> _content;
    int2 _position;
    CharacterSide _side = CharacterSide::Enemy;
};
