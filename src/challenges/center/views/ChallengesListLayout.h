#pragma once

// Where the challenge list puts things: the size of its pool of rows, the height of its content, the first record
// a scroll position shows, each row's place, the moves after a removal and the height of the daily cover. The
// layout values are the screen design's (the row height comes from the row template); p is the points bar's
// offset, 0 while no points bar shows.
//
// A row height plus spacing of 0 or less (a broken layout) is logged and gives a pool of one row that stays on
// the first record, so that no division by zero reaches the list.
//
//   ChallengesListLayout layout(values, logger);
//   const std::int32_t rows = layout.PoolSize(viewportHeight);
//   const std::int32_t first = layout.FirstIndex(contentY, dailyRows > 0);

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

struct ChallengesListValues {
    float ItemHeight = 0;
    float Spacing = 0;
    float XOffset = 0;
    float TopOffset = 0;
    float BottomOffset = 0;
    float CoverBottomOffset = 0;
    float TopOffsetCompleted = 0;
    // The points bar's offset while it shows (0 without it).
    float ProgressBarOffset = 0;
};

// A rectangle by its corners (x to the right, y up).
struct ChallengesListRect {
    float XMin = 0;
    float YMin = 0;
    float XMax = 0;
    float YMax = 0;
};

class ChallengesListLayout {
public:
    explicit ChallengesListLayout(ChallengesListValues values = {}, std::shared_ptr<Logging::ILogger> logger = nullptr);

    const ChallengesListValues& Values() const noexcept { return values_; }
    // Row height plus spacing: one slot of the list.
    float Step() const noexcept { return values_.ItemHeight + values_.Spacing; }
    bool HasUsableStep() const noexcept { return Step() > 0; }

    // ceil(viewport / step) + 1 rows; one row for a step of 0 or less (logged) or a viewport of no height.
    std::int32_t PoolSize(float viewportHeight) const;
    // The content's height for `records` rows, with or without daily rows shown.
    float ContentHeight(std::int32_t records, bool hasDailyRows) const;
    // The record the first pooled row shows at the content's vertical position; 0 above the top, for a position
    // that is not finite and for a step of 0 or less.
    std::int32_t FirstIndex(float contentY, bool hasDailyRows) const;
    // A row's anchored x and y for record `record` (a general row sits lower by the bottom offset while daily
    // rows show).
    float RowX() const noexcept { return values_.XOffset; }
    float RowY(std::int32_t record, bool recordIsDaily, bool hasDailyRows) const;
    // How far the rows after a removed one move up: −0.5 h + 2 × bottom offset when the last daily row went,
    // else one slot.
    float RemovalShift(bool removedLastDaily) const;
    // The content's height after a removal, `records` counted after it.
    float ContentHeightAfterRemoval(std::int32_t records, bool dailyRowsLeft) const;
    // The daily cover's target height for `dailyRows` daily rows (its completed height for none).
    float DailyCoverHeight(std::int32_t dailyRows) const;
    // The content position that shows record `index` at the top, never past the end nor above the top.
    float ScrollTarget(std::int32_t index, float contentHeight, float viewportHeight) const;

    // The list's start-up: pooled row `slot` pops in (0.36 s) 0.4 s + 0.16 s a row after the list was built; the
    // counts of the rows first bound start once `rows` rows have, and the list scrolls 0.1 s after that.
    static constexpr float RowPopInSeconds = 0.36f;
    static float RowPopInDelay(std::int32_t slot) noexcept { return 0.4f + 0.16f * static_cast<float>(slot); }
    static float StartUpDelay(std::int32_t rows) noexcept { return RowPopInDelay(rows); }
    static float ScrollUnlockDelay(std::int32_t rows) noexcept { return StartUpDelay(rows) + 0.1f; }

    // All four corners of `inner` inside `outer`.
    static bool IsRectInside(const ChallengesListRect& inner, const ChallengesListRect& outer);

private:
    ChallengesListValues values_;
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace Corvella::Tillora
