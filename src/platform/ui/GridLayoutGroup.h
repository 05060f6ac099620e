#pragma once

// Children in a grid of equal cells, filled row by row from the top-left. The column count is fixed
// (FixedColumnCount), follows from a fixed row count (FixedRowCount), or is as many cells as fit the width
// (Flexible).

#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutGroup.h"

#include <cstdint>

namespace Corvella::Engine::UI {

enum class GridConstraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 CellSize() const noexcept { return cellSize_; }
    void SetCellSize(Vector2 size) noexcept { SetLayoutValue(cellSize_, size); }
    Vector2 Spacing() const noexcept { return spacing_; }
    void SetSpacing(Vector2 spacing) noexcept { SetLayoutValue(spacing_, spacing); }
    GridConstraint Constraint() const noexcept { return constraint_; }
    void SetConstraint(GridConstraint constraint) noexcept { SetLayoutValue(constraint_, constraint); }
    // At least 1.
    std::int32_t ConstraintCount() const noexcept { return constraintCount_; }
    void SetConstraintCount(std::int32_t count) noexcept { SetLayoutValue(constraintCount_, count < 1 ? 1 : count); }

    // Columns and rows of the current arrangement (after a layout pass).
    std::int32_t ColumnCount() const noexcept { return columns_; }
    std::int32_t RowCount() const noexcept { return rows_; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    std::int32_t FlexibleColumns(float width) const;
    void SetCells();

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    GridConstraint constraint_ = GridConstraint::Flexible;
    std::int32_t constraintCount_ = 2;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
};

} // namespace Corvella::Engine::UI
