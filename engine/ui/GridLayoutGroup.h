#pragma once
// Lays its children out in cells of one size, row by row or column by column from a start
// corner, with a fixed number of columns or rows or as many as fit.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const glm::vec2& cellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 s) { cellSize_ = s; }
    const glm::vec2& spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 s) { spacing_ = s; }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { startCorner_ = c; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { startAxis_ = a; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    glm::vec2 preferredSize() const override;
    void SetLayout() override;

private:
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f, 0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
