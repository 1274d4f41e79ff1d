// Board cells: their side, the player-cell registry, and a unit moving between them.
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "tests/units/UnitsFixture.h"

namespace {

class SlotTest : public UnitsTest {
protected:
    // The board position and the place in the world are set separately: the side follows from the
    // row, while the transform spaces cells 1.5 apart across and 1 apart upwards.
    static Slot* At(int col, int row) {
        auto* cell = Kestor::GameCore::Content::Emit<Slot>("Slot_0");
        cell->SetPosition(int2(col, row));
        cell->transform()->SetPosition(glm::vec3(1.5f * col, row, 0.0f));
        return cell;
    }
    // The unit is emitted without Setup, so the side and layer checked later come from the cell
    // that takes it.
    static MainCharacter* Unit() {
        return Kestor::GameCore::Content::Emit<MainCharacter>(UnitTemplate::TemplateName(ItemID::A));
    }
};

TEST_F(SlotTest, RowsBelowThreeArePlayerCellsAndJoinTheRegistry) {
    MakeWorld({ItemID::A});
    // The registry is static and outlives a single test, so it is emptied before the cells are
    // counted.
    Slot::InitAll();
    Slot* row2 = At(1, 2);
    Slot* row3 = At(1, 3);
    EXPECT_EQ(row2->side(), CharacterSide::Player);
    EXPECT_EQ(row3->side(), CharacterSide::Enemy);
    ASSERT_EQ(Slot::allPlayerSlots.size(), 1u);
    EXPECT_EQ(Slot::allPlayerSlots[0].get(), row2);
    EXPECT_EQ(row2->GetBounds(), glm::vec3(1.5f, 1.0f, 0.0f));
    Slot::InitAll();
    EXPECT_TRUE(Slot::allPlayerSlots.empty());
}

TEST_F(SlotTest, AUnitMovingToAnotherCellTakesItsSideAndLayer) {
    MakeWorld({ItemID::A});
    Slot* a = At(0, 0);
    Slot* b = At(2, 5);
    MainCharacter* unit = Unit();
    a->SetContent(unit);
    EXPECT_EQ(unit->characterSide, CharacterSide::Player);
    EXPECT_EQ(unit->gameObject()->layer(), engine::Layers::PlayerUnits);
    b->SetContent(unit);
    // Only the new cell was told of the move; taking the unit must also empty the cell it came
    // from.
    EXPECT_EQ(a->content(), nullptr);
    EXPECT_EQ(b->content(), unit);
    EXPECT_EQ(unit->slot.get(), b);
    EXPECT_EQ(unit->characterSide, CharacterSide::Enemy);
    EXPECT_EQ(unit->gameObject()->layer(), engine::Layers::EnemyUnits);
    EXPECT_EQ(unit->transform()->parent(), b->transform());
    // Column 2 of row 5 lies at (3, 5), and the unit stands 0.2 below its cell.
    const glm::vec3 p = unit->transform()->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.8f, 1e-5f);
    const glm::vec3 tilt = unit->transform()->eulerAngles();
    // Euler angles may be read back as 335 instead of -25, so values above 180 are brought down by
    // a full turn before the size of the tilt is compared.
    EXPECT_NEAR(std::abs(tilt.x - 360.0f * (tilt.x > 180.0f)), 25.0f, 1e-3f);
    // The same cell again leaves it there.
    b->SetContent(unit);
    EXPECT_EQ(b->content(), unit);
    // Writing none only empties the cell.
    b->SetContent(nullptr);
    EXPECT_EQ(b->content(), nullptr);
    // The unit still points at the cell it was taken from, so its slot alone does not prove that
    // the cell holds it.
    EXPECT_EQ(unit->slot.get(), b);
}

}  // namespace
