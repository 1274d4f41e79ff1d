/*
 * Checks the sizes and positions that layout groups give their children, against numbers worked
 * out by hand. Each test builds a content rect with a group on it, adds children of some other
 * size or place, forces the layout instead of running frames, and reads the result back. Positions
 * are in the parent's local space with y pointing up, so for a centred pivot the left edge is at
 * minus half the width and the top edge at plus half the height.
 */
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PooledCell.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

using Grid = GridLayoutGroup;

struct GridCase {
    const char* name;
    Grid::Axis startAxis;
    Grid::Corner corner;
    TextAnchor alignment;
    // Listed in the order the cards are created, so the list also fixes the order in which the
    // grid is filled.
    std::vector<glm::vec2> centres;  // of the five cells, in the grid's local space
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

class GridTest : public UiTest, public ::testing::WithParamInterface<GridCase> {};

// Five hero cards of 300 x 380 in two rows with 20 x 40 spacing, inside a 1000 x 820 grid padded
// 10 on the left and 20 on top. Two rows of five make three columns.
TEST_P(GridTest, CellPositionsOfFiveCardsInTwoRows) {
    const GridCase& c = GetParam();
    RectTransform* content = MakeRect("Content", MakeCanvas("Canvas")->transform(), {0, 0}, {1000, 820});
    auto* grid = content->gameObject()->AddComponent<Grid>();
    grid->SetCellSize({300, 380});
    grid->SetSpacing({20, 40});
    // Left comes first and top third, as the expected positions show.
    grid->SetPadding({10, 0, 20, 0});
    grid->SetConstraint(Grid::Constraint::FixedRowCount);
    grid->SetConstraintCount(2);
    grid->SetStartAxis(c.startAxis);
    grid->SetStartCorner(c.corner);
    grid->SetChildAlignment(c.alignment);
    std::vector<RectTransform*> cells;
    // The cards start at 10 x 10, so the size checked below must come from the grid.
    for (int i = 0; i < 5; ++i)
        cells.push_back(MakeRect("Card" + std::to_string(i), content, {0, 0}, {10, 10}));
    Canvas::ForceUpdateCanvases();

    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->size(), glm::vec2(300, 380)) << i;
        EXPECT_NEAR(cells[i]->localPosition().x, c.centres[i].x, 1e-3f) << i;
        EXPECT_NEAR(cells[i]->localPosition().y, c.centres[i].y, 1e-3f) << i;
    }
    // Each column counts 300 + 20 and each row 380 + 40, less the one gap after the last: 950 x
    // 820. Of the 1000 width 50 is left over, so the centred case shifts every card by 25, from
    // -340 to -315.
    EXPECT_EQ(grid->preferredSize(), glm::vec2(10 + 3 * 320 - 20, 20 + 2 * 420 - 40));
}

// Columns start at x -500 + 10 (+ 320 per column), rows at y 410 - 20 (- 420 per row); a centre is
// half a cell further in. Centred alignment shares the 50 spare pixels of width.
INSTANTIATE_TEST_SUITE_P(
    Ui, GridTest,
    ::testing::Values(GridCase{"RowByRow",
                               Grid::Axis::Horizontal,
                               Grid::Corner::UpperLeft,
                               TextAnchor::UpperLeft,
                               {{-340, 200}, {-20, 200}, {300, 200}, {-340, -220}, {-20, -220}}},
                      GridCase{"ColumnByColumn",
                               Grid::Axis::Vertical,
                               Grid::Corner::UpperLeft,
                               TextAnchor::UpperLeft,
                               {{-340, 200}, {-340, -220}, {-20, 200}, {-20, -220}, {300, 200}}},
                      GridCase{"FromLowerRight",
                               Grid::Axis::Horizontal,
                               Grid::Corner::LowerRight,
                               TextAnchor::UpperLeft,
                               {{300, -220}, {-20, -220}, {-340, -220}, {300, 200}, {-20, 200}}},
                      GridCase{"Centred",
                               Grid::Axis::Horizontal,
                               Grid::Corner::UpperLeft,
                               TextAnchor::MiddleCenter,
                               {{-315, 200}, {5, 200}, {325, 200}, {-315, -220}, {5, -220}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shared fixture under this file's own suite name.
class LayoutTest : public UiTest {};

// The grid works out a preferred height from its cells and the fitter applies it to the content,
// which starts with height 0.
TEST_F(LayoutTest, ListContentGrowsWithItsCells) {
    RectTransform* content = MakeRect("Content", MakeCanvas("Canvas")->transform(), {0, 0}, {810, 0});
    // With the pivot at the top edge, a growing list extends downwards and its top stays in place.
    content->SetPivot({0.5f, 1.0f});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({810, 480});
    grid->SetSpacing({0, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) MakeRect("Skill", content, {0, 0}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Four cells with three gaps make 1950; with one cell hidden, three cells and two gaps make
    // 1460.
    EXPECT_FLOAT_EQ(content->size().y, 4 * 480 + 3 * 10);
    // A hidden cell takes no room.
    content->GetChild(3)->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(content->size().y, 3 * 480 + 2 * 10);
}

// The children keep their own heights of 50 and 80. A is centred at 500 - 5 - 25 = 470, and B at
// 395, below A and the gap of 10.
TEST_F(LayoutTest, VerticalGroupStacksChildrenWithSpacing) {
    RectTransform* column = MakeRect("Column", MakeCanvas("Canvas")->transform(), {0, 0}, {300, 1000});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 0, 5, 0});
    group->SetChildAlignment(TextAnchor::UpperCenter);
    RectTransform* a = MakeRect("A", column, {0, 0}, {100, 50});
    RectTransform* b = MakeRect("B", column, {0, 0}, {200, 80});
    Canvas::ForceUpdateCanvases();
    // The column's top edge is at y 500.
    EXPECT_FLOAT_EQ(a->localPosition().y, 500 - 5 - 25);
    EXPECT_FLOAT_EQ(b->localPosition().y, 500 - 5 - 50 - 10 - 40);
    EXPECT_FLOAT_EQ(a->localPosition().x, 0);
    // The width is that of the widest child, and the height is the sum of top padding, children
    // and one gap, 145.
    EXPECT_EQ(group->preferredSize(), glm::vec2(200, 5 + 50 + 10 + 80));
}

struct Card : PooledCell {};

// A reused cell must take its place by the new spawn, not by where it stood before.
TEST_F(LayoutTest, PooledCellsLayOutInSpawnOrder) {
    RectTransform* content = MakeRect("Content", MakeCanvas("Canvas")->transform(), {0, 0}, {1000, 400});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    // Called when the pool needs a new object; the card is made without a parent, and Spawn is
    // given the content to put it under.
    ObjectPool pool([] {
        auto* go = GameObject::Create<RectTransform>("Card");
        go->AddComponent<Card>();
        return go;
    });
    std::vector<Card*> first;
    for (int i = 0; i < 3; ++i) first.push_back(PooledCell::Spawn<Card>(pool, content));
    // Despawned in another order, then spawned again: the pool hands them back last-in first-out.
    pool.Despawn(first[0]->gameObject());
    pool.Despawn(first[2]->gameObject());
    // Given back as 0, 2, 1, the cells return as 1, 2, 0. So second[0] is the old middle cell,
    // which would still stand at x -350 if it had kept its former place.
    pool.Despawn(first[1]->gameObject());
    std::vector<Card*> second;
    for (int i = 0; i < 3; ++i) second.push_back(PooledCell::Spawn<Card>(pool, content));
    Canvas::ForceUpdateCanvases();
    // The first centre is the left edge plus half a cell, -500 + 50 = -450, and each further cell
    // is 100 to the right.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(second[static_cast<size_t>(i)]->transform()->localPosition().x, -450 + 100 * i) << i;
}

}  // namespace
