/*
 * Does the list's arithmetic from values fixed at construction and touches no widgets. The scroll
 * position gives the first record through FirstIndex, the pool size says how many rows follow it,
 * and RowY places each one. Content heights and scroll positions grow downwards as positive
 * numbers, while row positions grow more negative.
 */
#include "challenges/center/views/ChallengesListLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvella::Tillora {

ChallengesListLayout::ChallengesListLayout(ChallengesListValues values, std::shared_ptr<Logging::ILogger> logger)
    : values_(values), logger_(std::move(logger)) {
    if (!HasUsableStep() && logger_) {
        logger_->LogWarning("The challenge list's row height {Height} and spacing {Spacing} leave no room for a row",
                            values_.ItemHeight, values_.Spacing);
    }
}

std::int32_t ChallengesListLayout::PoolSize(float viewportHeight) const {
    if (!HasUsableStep() || !std::isfinite(viewportHeight) || viewportHeight <= 0) {
        return 1;
    }
    // A viewport of 1000 with a step of 300 gives ceil(3.33) = 4, plus 1 = 5 rows; the extra row
    // fills the gap when the top and bottom rows are both cut.
    const double rows = std::ceil(static_cast<double>(viewportHeight) / static_cast<double>(Step()));
    // A viewport of millions of rows is a broken layout too: no more rows than a screen could ever hold.
    constexpr double MostRows = 1000;
    // The cap comes before the cast, so a huge quotient cannot overflow the integer.
    return static_cast<std::int32_t>(std::min(rows, MostRows)) + 1;
}

float ChallengesListLayout::ContentHeight(std::int32_t records, bool hasDailyRows) const {
    const float h = values_.ItemHeight;
    const float s = values_.Spacing;
    const float p = values_.ProgressBarOffset;
    // The fixed part already holds two row heights, so one row is taken off here. With h = 100, s
    // = 10 and p = 0, five records give 660 with daily rows and 810 without.
    const float rows = (s + h) * static_cast<float>(records - 1);
    return hasDailyRows ? p + 2 * s + 2 * h + rows : p + 1.5f * h + 2 * s + 2 * h + rows;
}

std::int32_t ChallengesListLayout::FirstIndex(float contentY, bool hasDailyRows) const {
    if (!HasUsableStep()) {
        return 0;
    }
    const double h = values_.ItemHeight;
    const double s = values_.Spacing;
    const double p = values_.ProgressBarOffset;
    // With h = 100, s = 10, p = 0 and a position of 330, daily rows give 240 / 110, so record 2;
    // without them it is 170 / 110, so record 1.
    const double above = hasDailyRows ? contentY - p - h + s : contentY - p - (1.5 * h + s);
    const double first = std::trunc(above / (h + s));
    // Must precede the cast, since converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(first) || first <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(std::min(first, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

float ChallengesListLayout::RowY(std::int32_t record, bool recordIsDaily, bool hasDailyRows) const {
    // Record 2 with a step of 110 starts at -220; the offsets then push it further down.
    const float slot = -static_cast<float>(record) * Step();
    if (!hasDailyRows) {
        return slot - values_.TopOffsetCompleted - values_.ProgressBarOffset;
    }
    const float y = slot - values_.TopOffset - values_.ProgressBarOffset;
    return recordIsDaily ? y : y - values_.BottomOffset;
}

float ChallengesListLayout::RemovalShift(bool removedLastDaily) const {
    return removedLastDaily ? -0.5f * values_.ItemHeight + 2 * values_.BottomOffset : Step();
}

float ChallengesListLayout::ContentHeightAfterRemoval(std::int32_t records, bool dailyRowsLeft) const {
    const float h = values_.ItemHeight;
    const float s = values_.Spacing;
    // This formula differs from ContentHeight: it adds the bottom offset and uses 1.25 row
    // heights, not 1.5, once no daily rows are left. The two are not interchangeable.
    const float b = dailyRowsLeft ? 0 : 1.25f * h;
    return values_.BottomOffset + values_.ProgressBarOffset + b + 2 * s + 2 * h +
           (s + h) * static_cast<float>(records - 1);
}

float ChallengesListLayout::DailyCoverHeight(std::int32_t dailyRows) const {
    const float p = values_.ProgressBarOffset;
    // Both results subtract p again, so the bar's offset counts once in the end.
    const float a = p != 0 ? 2 * p : 0;
    if (dailyRows < 1) {
        return a + values_.TopOffsetCompleted - p;
    }
    const float v = static_cast<float>(dailyRows);
    return a + v * values_.ItemHeight + (v - 1) * values_.Spacing + values_.Spacing + values_.TopOffset - p +
           values_.BottomOffset - values_.CoverBottomOffset;
}

float ChallengesListLayout::ScrollTarget(std::int32_t index, float contentHeight, float viewportHeight) const {
    const float target = std::min(static_cast<float>(index) * Step(), contentHeight - viewportHeight);
    // The lower bound is applied last because content shorter than the viewport makes the upper
    // limit negative: 500 - 600 = -100 becomes 0.
    return std::max(target, 0.0f);
}

bool ChallengesListLayout::IsRectInside(const ChallengesListRect& inner, const ChallengesListRect& outer) {
    const auto inside = [&outer](float x, float y) {
        return x >= outer.XMin && x <= outer.XMax && y >= outer.YMin && y <= outer.YMax;
    };
    return inside(inner.XMin, inner.YMin) && inside(inner.XMin, inner.YMax) && inside(inner.XMax, inner.YMin) &&
           inside(inner.XMax, inner.YMax);
}

} // namespace Corvella::Tillora
