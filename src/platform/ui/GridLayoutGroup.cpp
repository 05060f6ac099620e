/*
 * Computes the size a grid asks for and then places its children in equal cells. The horizontal
 * input pass must come first, since it collects the children that the other three passes use. In
 * flexible mode the vertical input also depends on the width the rectangle has by then, so the
 * width should be settled before it runs. Placement works out the columns again from the current
 * width.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine::UI {

namespace {

// In 64 bits: a layout file's constraint count may be as large as the type holds.
std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    // Rounds up so that a partly filled line counts: 7 children at 3 per line give (7 + 3 - 1) / 3
    // = 3 lines.
    return b <= 0 ? 0 : static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b - 1) / b);
}

} // namespace

std::int32_t GridLayoutGroup::FlexibleColumns(float width) const {
    const float step = cellSize_.x + spacing_.x;
    // A zero step would divide by zero below, and a negative one would give a meaningless count.
    if (step <= 0.0f) {
        return 1;
    }
    // One spacing is added because n cells have only n - 1 gaps. With width 320, cells of 100,
    // spacing 10 and no padding, 330.001 / 110 gives 3 columns. The small extra keeps an exact fit
    // from being lost to rounding.
    const float inner = width - static_cast<float>(Padding().Horizontal()) + spacing_.x + 0.001f;
    return std::max(1, static_cast<std::int32_t>(std::floor(inner / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    const auto count = static_cast<std::int32_t>(rectChildren_.size());
    std::int32_t minColumns = 1;
    std::int32_t preferredColumns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = std::max(1, CeilDiv(count, constraintCount_));
    } else {
        // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at
        // 1.
        preferredColumns = std::max(1, static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(count)))));
    }
    auto width = [&](std::int32_t columns) {
        return static_cast<float>(Padding().Horizontal()) + cellSize_.x * static_cast<float>(columns) +
               spacing_.x * static_cast<float>(columns - 1);
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, Axis::Horizontal);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const auto count = static_cast<std::int32_t>(rectChildren_.size());
    std::int32_t rows = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // Reads the present width, because the row count follows from how many columns fit into
        // it.
        const float width = RectT() ? RectT()->Size().x : 0.0f;
        rows = CeilDiv(count, FlexibleColumns(width));
    }
    rows = std::max(rows, 1);
    const float height = static_cast<float>(Padding().Vertical()) + cellSize_.y * static_cast<float>(rows) +
                         spacing_.y * static_cast<float>(rows - 1);
    SetLayoutInputForAxis(height, height, -1.0f, Axis::Vertical);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Both layout passes place both axes, so the later pass settles the cells with the size known
    // by then.
    SetCells();
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const RectTransform* own = RectT();
    if (!own) {
        return;
    }
    const auto count = static_cast<std::int32_t>(rectChildren_.size());
    std::int32_t columns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        columns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        columns = std::max(1, CeilDiv(count, constraintCount_));
    } else {
        columns = FlexibleColumns(own->Size().x);
    }
    // With fewer children than columns only the occupied ones count for alignment: 2 children in 5
    // columns are aligned as a block 2 cells wide.
    const std::int32_t usedColumns = std::clamp(columns, 1, std::max(1, count));
    const std::int32_t usedRows = std::max(1, CeilDiv(count, columns));
    // An empty grid reports 0 by 0, although the sizes here are computed with at least one cell.
    columns_ = count == 0 ? 0 : usedColumns;
    rows_ = count == 0 ? 0 : usedRows;
    const Vector2 required{cellSize_.x * static_cast<float>(usedColumns) +
                               spacing_.x * static_cast<float>(usedColumns - 1),
                           cellSize_.y * static_cast<float>(usedRows) + spacing_.y * static_cast<float>(usedRows - 1)};
    const Vector2 start{StartOffset(Axis::Horizontal, required.x), StartOffset(Axis::Vertical, required.y)};
    for (std::int32_t i = 0; i < count; ++i) {
        // Divides by the full column count, not the used one. With 3 columns, child 4 lands in
        // column 1 of row 1, both counted from zero.
        const std::int32_t column = i % columns;
        const std::int32_t row = i / columns;
        RectTransform& child = *rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, Axis::Horizontal, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(column),
                          cellSize_.x);
        SetChildAlongAxis(child, Axis::Vertical, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(row),
                          cellSize_.y);
    }
}

} // namespace Corvella::Engine::UI
