/*
 * Shows a long list of records through a small ring of pool rows. startIndex_ is the record that
 * the first pool row stands for, so row i shows record i + startIndex_, and UpdateItems keeps that
 * true by rotating the pool as the list scrolls. A row's Slot travels with it through the
 * rotation, which ties it to the same view. UpdateItems does nothing until BuildPool has made
 * rows; SetRecords may come before or after that.
 */
#include "challenges/center/views/ChallengesVirtualList.h"

#include <algorithm>

namespace Corvella::Tillora {

// A null challenge gives a default record with id -1.
ChallengesDataItem ChallengesDataItem::Of(const std::shared_ptr<Features::ChallengeCenterChallenge>& challenge) {
    ChallengesDataItem record;
    if (!challenge) {
        return record;
    }
    record.Id = challenge->Index();
    record.OldProgress = challenge->LastSeenProgress();
    record.NewProgress = challenge->Progress().Value();
    record.IsDaily = challenge->GroupId() == Features::ChallengeCenterGroupType::Daily;
    record.Challenge = challenge;
    return record;
}

ChallengesVirtualList::ChallengesVirtualList(ChallengesListLayout layout) : layout_(std::move(layout)) {}

// The rows forget their ids so that the next UpdateItems binds them again, even to records with
// unchanged ids.
void ChallengesVirtualList::SetRecords(std::vector<ChallengesDataItem> records, std::int32_t dailyRows) {
    records_ = std::move(records);
    SetDailyRows(dailyRows);
    for (ChallengesPoolRow& row : pool_) {
        row.Id = -1;
        row.Active = false;
    }
    startIndex_ = 0;
}

void ChallengesVirtualList::BuildPool(float viewportHeight) {
    const std::int32_t size = layout_.PoolSize(viewportHeight);
    pool_.assign(static_cast<std::size_t>(size), ChallengesPoolRow{});
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        pool_[i].Slot = i;
    }
    startIndex_ = 0;
}

void ChallengesVirtualList::UpdateItems(float contentY, const Bind& bind) {
    if (pool_.empty()) {
        return;
    }
    const bool hasDaily = dailyRows_ > 0;
    const std::int32_t first = layout_.FirstIndex(contentY, hasDaily);
    const auto poolSize = static_cast<std::int32_t>(pool_.size());
    const auto count = static_cast<std::int32_t>(records_.size());
    // Whole pools at once: a jump far down or up rotates at most one pool's length.
    std::int32_t forward = 0;
    // With 20 records, a pool of 6 and `first` 8, the start moves from 0 to 8 and the pool turns
    // by 8 % 6 = 2. The second condition stops at start 14, where the last row shows record 19.
    while (first > startIndex_ + forward && startIndex_ + forward + poolSize < count) {
        ++forward;
    }
    if (forward > 0) {
        std::rotate(pool_.begin(), pool_.begin() + (forward % poolSize), pool_.end());
        startIndex_ += forward;
    }
    std::int32_t back = 0;
    while (first < startIndex_ - back && startIndex_ - back > 0) {
        ++back;
    }
    if (back > 0) {
        std::rotate(pool_.rbegin(), pool_.rbegin() + (back % poolSize), pool_.rend());
        startIndex_ -= back;
    }
    for (std::int32_t i = 0; i < poolSize; ++i) {
        ChallengesPoolRow& row = pool_[static_cast<std::size_t>(i)];
        const std::int32_t r = i + startIndex_;
        if (r >= count) {
            // The id stays in the row, which is why FindRow also asks for Active.
            row.Active = false;
            continue;
        }
        ChallengesDataItem& record = records_[static_cast<std::size_t>(r)];
        row.Active = true;
        row.X = layout_.RowX();
        row.Y = layout_.RowY(r, record.IsDaily, hasDaily);
        // Compares ids alone: a record edited in place under the same id is not bound again.
        if (row.Id != record.Id) {
            row.Id = record.Id;
            if (bind) {
                bind(row, record);
            }
        }
    }
}

ChallengesDataItem* ChallengesVirtualList::FindRecord(std::int32_t id) {
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [id](const ChallengesDataItem& record) { return record.Id == id; });
    return found == records_.end() ? nullptr : &*found;
}

ChallengesPoolRow* ChallengesVirtualList::FindRow(std::int32_t id) {
    const auto found = std::find_if(pool_.begin(), pool_.end(),
                                    [id](const ChallengesPoolRow& row) { return row.Active && row.Id == id; });
    return found == pool_.end() ? nullptr : &*found;
}

ChallengesVirtualList::Removal ChallengesVirtualList::RemoveItemByID(std::int32_t id,
                                                                     std::optional<ChallengesDataItem> replacement) {
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [id](const ChallengesDataItem& record) { return record.Id == id; });
    if (found == records_.end()) {
        return Removal::None;
    }
    ChallengesPoolRow* row = FindRow(id);
    if (replacement) {
        *found = std::move(*replacement);
        if (row != nullptr) {
            // With the new id already in the row, the next UpdateItems places it without calling
            // bind; the Replaced result tells the caller.
            row->Id = found->Id;
        }
        return Removal::Replaced;
    }
    records_.erase(found);
    if (row != nullptr) {
        // The rows after it now show the records one place earlier, as they are: the emptied row goes to the end
        // of the pool, where the next frame binds the record that comes into view there (if any).
        row->Id = -1;
        row->Active = false;
        // Rows showing 3, 4, 5, 6 become 3, 5, 6, empty when 4 goes, which matches the shortened
        // records without moving startIndex_.
        const auto at = pool_.begin() + (row - pool_.data());
        std::rotate(at, at + 1, pool_.end());
    }
    return Removal::Removed;
}

} // namespace Corvella::Tillora
