/*
 * Lays out month pages as week rows of seven dated days, picks each day's puzzles and works out
 * progress from them. Constructors only fix dates and rewards; days start without puzzles until
 * SetDailyWords fills them. Progress is never stored: each call counts guessed puzzles afresh,
 * from day to row to month. Pages hold rows by shared pointer, so a change to a row's days or
 * claimed flag shows in each page that holds it.
 */
#include "dailypuzzle/model/DailyWordCalendarPeriods.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include "features/segments/ISegmentQuery.h"
#include "player/skus/SkuBundleExtensions.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

// The empty bundle keeps the reward pointer set after a failed conversion, unlike a period made
// without a record, whose pointer is null.
std::shared_ptr<const SkuBundle> ReadOnlyBundle(const SkuBundleDto& dto) {
    try {
        return SkuBundleExtensions::ToBundle(dto, true);
    } catch (const std::exception&) {
        // A damaged reward record rewards nothing; the page or row stays.
        return std::make_shared<const SkuBundle>();
    }
}

// The first Monday on or after the time, at its time of day.
std::int64_t FirstMondayFrom(std::int64_t time) {
    // The outer modulo keeps a Monday in place: weekday 0 gives 7 % 7 = 0 days, while a Thursday
    // (3) moves on 4.
    return DailyWordDates::AddDays(time, (7 - DailyWordDates::DayOfWeek(time)) % 7);
}

} // namespace

// --- day

std::int32_t DailyWordCalendarDay::GetCompleteDailyWordsCount() const {
    return static_cast<std::int32_t>(
        std::count_if(words_.begin(), words_.end(), [](const auto& item) { return item && item->IsGuessed(); }));
}

bool DailyWordCalendarDay::IsDayComplete() const {
    // Without the empty test a day with no puzzles would match 0 == 0 and count towards the row
    // and month rewards.
    return !words_.empty() && GetCompleteDailyWordsCount() == static_cast<std::int32_t>(words_.size());
}

void DailyWordCalendarDay::SetDailyWords(std::vector<std::shared_ptr<DailyWordItem>> candidates,
                                         const Segments::ISegmentQuery* segments,
                                         const std::vector<std::int32_t>& bought) {
    words_.clear();
    // Nulls go before the size test, so they neither use up a place nor get dereferenced in the
    // weighing below.
    std::erase(candidates, nullptr);
    if (candidates.size() <= DailyWordsPerDay) {
        words_ = std::move(candidates);
        return;
    }
    std::vector<std::int32_t> weights;
    weights.reserve(candidates.size());
    for (const auto& item : candidates) {
        const bool kept = item->IsGuessed() || std::find(bought.begin(), bought.end(), item->Id()) != bought.end();
        // The top weight keeps a puzzle the player has guessed or paid for on its day even when
        // segments or priorities change.
        weights.push_back(kept ? std::numeric_limits<std::int32_t>::max()
                               : GetDailyWordHighestSegmentPriority(item->Segments(), segments));
    }
    // Weights 10, 30, 30 pick the second candidate, then the third; 10, 20, 30 pick the third,
    // then the second, so the result is in weight order. At least three candidates get here, so
    // neither pass meets an empty list.
    for (std::size_t pick = 0; pick < DailyWordsPerDay; ++pick) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < candidates.size(); ++i) {
            if (weights[i] > weights[best]) {
                best = i;
            }
        }
        words_.push_back(candidates[best]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
        weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(best));
    }
}

std::int32_t DailyWordCalendarDay::GetDailyWordHighestSegmentPriority(const std::vector<std::int32_t>& ids,
                                                                      const Segments::ISegmentQuery* segments) {
    // Starting at the minimum lets even a negative priority beat a puzzle with no known segment.
    // With no query all unkept puzzles tie, and the earlier ones win.
    std::int32_t highest = std::numeric_limits<std::int32_t>::min();
    if (segments == nullptr) {
        return highest;
    }
    for (const std::int32_t id : ids) {
        if (const Segments::Segment* segment = segments->Find(id)) {
            highest = std::max(highest, segment->Priority());
        }
    }
    return highest;
}

// --- period

DailyWordCalendarRewardedPeriod::DailyWordCalendarRewardedPeriod(std::int32_t id, const SkuBundleDto& reward)
    : id_(id), reward_(ReadOnlyBundle(reward)) {}

// --- week row

DailyWordCalendarWeekRow::DailyWordCalendarWeekRow(std::int64_t weekStart) : start_(DailyWordDates::Clamp(weekStart)) {
    MakeDays();
}

DailyWordCalendarWeekRow::DailyWordCalendarWeekRow(const DailyWordCalendarWeekDto& record, std::int64_t weekStart)
    : DailyWordCalendarRewardedPeriod(record.id, record.r), start_(DailyWordDates::Clamp(weekStart)) {
    MakeDays();
}

void DailyWordCalendarWeekRow::MakeDays() {
    for (std::int32_t i = 0; i < DaysPerWeek; ++i) {
        // Each day is replaced by a new one without puzzles and keeps the start's time of day.
        days_[static_cast<std::size_t>(i)] = DailyWordCalendarDay(DailyWordDates::AddDays(start_, i));
    }
}

std::int64_t DailyWordCalendarWeekRow::WeekEnd() const noexcept {
    return DailyWordDates::AddDays(start_, DaysPerWeek - 1);
}

std::int32_t DailyWordCalendarWeekRow::GetProgress() const {
    return static_cast<std::int32_t>(
        std::count_if(days_.begin(), days_.end(), [](const DailyWordCalendarDay& day) { return day.IsDayComplete(); }));
}

// For a row starting Monday 29 July 2024 with all days complete, this gives 3 for July and 4 for
// August, while GetProgress gives 7.
std::int32_t DailyWordCalendarWeekRow::GetProgressForMonth(std::int64_t monthDate) const {
    return static_cast<std::int32_t>(std::count_if(days_.begin(), days_.end(), [&](const DailyWordCalendarDay& day) {
        return day.IsDayComplete() && DailyWordDates::SameMonth(day.DayDate(), monthDate);
    }));
}

// --- month page

DailyWordCalendarMonthPage::DailyWordCalendarMonthPage(const DailyWordCalendarMonthDto& record)
    : DailyWordCalendarRewardedPeriod(record.id, record.r),
      monthDate_(record.d <= 0 ? DailyWordDates::MinDate : DailyWordDates::Clamp(record.d)), segment_(record.s) {
    if (!record.w) {
        return;
    }
    // For 1 August 2024, a Thursday, the rows start on 5 August. The 1st to 4th belong to no row,
    // and the month cannot be achieved, until InsertFirstWeekOfMonth adds the row before.
    std::int64_t start = GetFirstMonday();
    // The cap limits only the memory reserved up front; a longer list is still read in full.
    weeks_.reserve(std::min<std::size_t>(record.w->size(), 64));
    for (const DailyWordCalendarWeekDto& week : *record.w) {
        weeks_.push_back(std::make_shared<DailyWordCalendarWeekRow>(week, start));
        start = DailyWordDates::AddDays(start, DailyWordCalendarWeekRow::DaysPerWeek);
    }
}

DailyWordCalendarMonthPage::DailyWordCalendarMonthPage(std::int64_t date) : monthDate_(DailyWordDates::Clamp(date)) {
    std::int64_t start = GetFirstMonday();
    // From 1 August 2024 the first Monday is the 5th, so the page steps back to 29 July; 1 July
    // 2024 is itself a Monday and stays.
    if (DailyWordDates::CivilOf(start).day != 1) {
        start = DailyWordDates::AddDays(start, -DailyWordCalendarWeekRow::DaysPerWeek);
    }
    const DailyWordDates::CivilDate civil = DailyWordDates::CivilOf(monthDate_);
    const std::int64_t lastDay =
        DailyWordDates::FromCivil(civil.year, civil.month, DailyWordDates::DaysInMonth(civil.year, civil.month));
    weeks_.push_back(std::make_shared<DailyWordCalendarWeekRow>(start));
    // Rows keep the date's time of day but lastDay is a midnight, so without MidnightOf a row
    // starting on the month's last day could be dropped.
    for (std::int64_t next = DailyWordDates::AddDays(start, 7); DailyWordDates::MidnightOf(next) <= lastDay;
         next = DailyWordDates::AddDays(next, 7)) {
        weeks_.push_back(std::make_shared<DailyWordCalendarWeekRow>(next));
    }
}

std::int64_t DailyWordCalendarMonthPage::GetFirstMonday() const {
    return FirstMondayFrom(monthDate_);
}

void DailyWordCalendarMonthPage::RemoveFirstWeekOfMonth() {
    if (!weeks_.empty()) {
        weeks_.erase(weeks_.begin());
    }
}

void DailyWordCalendarMonthPage::InsertFirstWeekOfMonth(Row row) {
    // Refusing null keeps the rule that the loops over weeks_ rely on: they dereference rows
    // untested.
    if (row) {
        weeks_.insert(weeks_.begin(), std::move(row));
    }
}

// Null means no row covers the date; an empty list means the day exists without puzzles. The
// pointer leads into the day itself, so it must not outlive the row.
const std::vector<std::shared_ptr<DailyWordItem>>*
DailyWordCalendarMonthPage::GetDailyWordsByCalendarDate(std::int64_t date) const {
    const std::int64_t midnight = DailyWordDates::MidnightOf(date);
    for (const Row& row : weeks_) {
        for (const DailyWordCalendarDay& day : row->Days()) {
            if (DailyWordDates::MidnightOf(day.DayDate()) == midnight) {
                return &day.DailyWords();
            }
        }
    }
    return nullptr;
}

std::int32_t DailyWordCalendarMonthPage::GetProgress() const {
    std::int32_t progress = 0;
    for (const Row& row : weeks_) {
        progress += row->GetProgressForMonth(monthDate_);
    }
    return progress;
}

bool DailyWordCalendarMonthPage::RewardAchieved() const {
    const DailyWordDates::CivilDate civil = DailyWordDates::CivilOf(monthDate_);
    // The count must equal the full month, 29 for February 2024, so rows must cover each of its
    // days exactly once; an overlapping row would count days twice.
    return GetProgress() == static_cast<std::int32_t>(DailyWordDates::DaysInMonth(civil.year, civil.month));
}

} // namespace Corvella::Tillora
