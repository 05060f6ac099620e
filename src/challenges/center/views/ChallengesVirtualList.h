#pragma once

// The challenge list's records and its pool of rows, without the views: one record per challenge (the daily ones
// first), and as many rows as the layout's pool size, each showing one record or none. A scroll frame moves rows
// between the ends of the pool and binds only the rows whose record changed; removals replace a record in place
// or take it out. The screen's list view keeps one row view per pool slot and draws what this says.
//
//   ChallengesVirtualList list(layout);
//   list.SetRecords(records, dailyCount);
//   list.BuildPool(viewportHeight);
//   list.UpdateItems(contentY, [&](ChallengesPoolRow& row, ChallengesDataItem& record) { views[row.Slot]->Bind(record);
//   });
//
// Main thread only.

#include "challenges/center/views/ChallengesListLayout.h"

#include "features/framework/challenges/ChallengeCenterChallenge.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

// One challenge of the list.
struct ChallengesDataItem {
    // The challenge's index; also the id of the row while it shows the record.
    std::int32_t Id = -1;
    // Its progress change was already played.
    bool ProgressAnimated = false;
    // The progress the player last saw, and the current one.
    std::int32_t OldProgress = 0;
    std::int32_t NewProgress = 0;
    bool IsDaily = false;
    std::shared_ptr<Features::ChallengeCenterChallenge> Challenge;

    static ChallengesDataItem Of(const std::shared_ptr<Features::ChallengeCenterChallenge>& challenge);
};

// One row of the pool: the view it stands for (`Slot`, fixed), the record it shows (−1: none) and its place.
struct ChallengesPoolRow {
    std::size_t Slot = 0;
    std::int32_t Id = -1;
    bool Active = false;
    float X = 0;
    float Y = 0;
};

class ChallengesVirtualList {
public:
    using Bind = std::function<void(ChallengesPoolRow& row, ChallengesDataItem& record)>;

    explicit ChallengesVirtualList(ChallengesListLayout layout = ChallengesListLayout());

    const ChallengesListLayout& Layout() const noexcept { return layout_; }
    void SetRecords(std::vector<ChallengesDataItem> records, std::int32_t dailyRows);
    void SetDailyRows(std::int32_t dailyRows) noexcept { dailyRows_ = dailyRows < 0 ? 0 : dailyRows; }
    std::int32_t DailyRows() const noexcept { return dailyRows_; }
    // A fresh pool of the layout's size for the viewport, every row showing nothing.
    void BuildPool(float viewportHeight);

    const std::vector<ChallengesDataItem>& Records() const noexcept { return records_; }
    std::vector<ChallengesDataItem>& Records() noexcept { return records_; }
    // The rows in display order.
    const std::vector<ChallengesPoolRow>& Pool() const noexcept { return pool_; }
    std::int32_t StartIndex() const noexcept { return startIndex_; }
    float ContentHeight() const {
        return layout_.ContentHeight(static_cast<std::int32_t>(records_.size()), dailyRows_ > 0);
    }

    // One scroll frame at the content's vertical position: rows moved between the ends, placed, and the rows
    // whose record changed bound (`bind`, may be empty); rows past the last record turn inactive.
    void UpdateItems(float contentY, const Bind& bind);

    // The record with the id, or none.
    ChallengesDataItem* FindRecord(std::int32_t id);
    // The row that shows the record with the id, or none.
    ChallengesPoolRow* FindRow(std::int32_t id);

    enum class Removal : std::int32_t { None = 0, Replaced = 1, Removed = 2 };
    // Takes the record with the id out, or puts `replacement` in its place; the row that showed it (if any)
    // shows the replacement, or nothing and goes to the end of the pool (the rows after it keep their records, one
    // place up).
    Removal RemoveItemByID(std::int32_t id, std::optional<ChallengesDataItem> replacement);

private:
    ChallengesListLayout layout_;
    std::vector<ChallengesDataItem> records_;
    std::vector<ChallengesPoolRow> pool_;
    std::int32_t startIndex_ = 0;
    std::int32_t dailyRows_ = 0;
};

} // namespace Corvella::Tillora
