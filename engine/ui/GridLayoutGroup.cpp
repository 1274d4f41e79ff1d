/*
 * Places children in a grid of equal cells and reports the size such a grid asks for. The layout
 * pass first settles how many columns and rows are allowed, then how many are occupied, then where
 * the aligned block starts, and last writes each child's position and size. preferredSize() only
 * computes, while SetLayout() changes the children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rounds up for counts of zero or more: 7 by 3 gives 3. A divisor of 0 gives 0, which an empty
// flexible group relies on in preferredSize().
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : a / b + (a % b > 0 ? 1 : 0);
}

// How many cells of this size (plus spacing) fit into the length.
int Fit(float length, float padding, float cell, float spacing) {
    // Cells without extent would divide by zero; callers cap this huge count by the number of
    // children.
    if (cell + spacing <= 0.0f) return INT_MAX;
    // The last cell has no gap behind it, so one spacing is added to the length: 320 pixels hold
    // three cells of 100 with gaps of 10, as 330 / 110 = 3. The 0.001 keeps rounding from losing a
    // cell that fits exactly.
    return std::max(1,
                    static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

glm::vec2 GridLayoutGroup::preferredSize() const {
    const int count = static_cast<int>(rectChildren().size());
    int columns = 0, rows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            rows = CeilDiv(count, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            columns = CeilDiv(count, constraintCount_);
            break;
        case Constraint::Flexible:
            // The width asked for is that of a roughly square grid, the height follows from the
            // columns that fit the current width: 10 children ask for 4 columns, and with room for
            // 3 across they need 4 rows.
            columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            rows = CeilDiv(count, std::min(count, Fit(rectTransform()->size().x, padding().horizontal(),
                                                      cellSize_.x, spacing_.x)));
            break;
    }
    auto extent = [](int n, float cell, float gap) {
        return n > 0 ? (cell + gap) * static_cast<float>(n) - gap : 0.0f;
    };
    return {padding().horizontal() + extent(columns, cellSize_.x, spacing_.x),
            padding().vertical() + extent(rows, cellSize_.y, spacing_.y)};
}

void GridLayoutGroup::SetLayout() {
    const std::vector<RectTransform*> children = rectChildren();
    const int count = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1, so an empty group has to leave here.
    if (count == 0) return;
    const glm::vec2 size = rectTransform()->size();

    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = Fit(size.x, padding().horizontal(), cellSize_.x, spacing_.x);
        cellsY = Fit(size.y, padding().vertical(), cellSize_.y, spacing_.y);
    }

    // The corner's number holds both directions: UpperRight (1) gives 1 and 0, LowerLeft (2) gives
    // 0 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only occupied cells count for alignment and mirroring: two children in a row of five
        // columns are aligned as a block two cells wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }

    const glm::vec2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis_ == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Counting from the right or the bottom mirrors the index inside the occupied block: with
        // 3 columns, 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace engine
