#pragma once

// The calendar's month pages, week rows and days. A page is a list of week rows from Monday to Sunday; a row
// holds seven days; a day holds at most two puzzles. A row is achieved when all seven days are complete, a month
// when all of its own days are (the days of its first and last rows in other months do not count). All dates are
// UTC midnights in Unix seconds; a page's row that spans the turn of two months may be the same object in both
// pages (the feature shares it), so that its reward is claimed once.

#include "dailypuzzle/model/DailyWordItem.h"

#include "features/config/schema/RewardsSchema.h"
#include "player/skus/SkuBundle.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Corvella::Segments {
class ISegmentQuery;
} // namespace Corvella::Segments

namespace Corvella::Tillora {

class DailyWordCalendarDay {
public:
    static constexpr std::size_t DailyWordsPerDay = 2;

    explicit DailyWordCalendarDay(std::int64_t date = 0) : date_(date) {}

    std::int64_t DayDate() const noexcept { return date_; }
    const std::vector<std::shared_ptr<DailyWordItem>>& DailyWords() const noexcept { return words_; }

    std::int32_t GetCompleteDailyWordsCount() const;
    // At least one puzzle, all of them guessed.
    bool IsDayComplete() const;
    // Chooses the day's puzzles: up to two candidates all, in order; else twice the heaviest (the earlier on
    // equal weights): a guessed or bought one weighs most, any other its segments' highest priority.
    void SetDailyWords(std::vector<std::shared_ptr<DailyWordItem>> candidates, const Segments::ISegmentQuery* segments,
                       const std::vector<std::int32_t>& bought);
    // The highest priority among the segments of the ids the query knows; the smallest integer when none.
    static std::int32_t GetDailyWordHighestSegmentPriority(const std::vector<std::int32_t>& ids,
                                                           const Segments::ISegmentQuery* segments);

private:
    std::int64_t date_;
    std::vector<std::shared_ptr<DailyWordItem>> words_;
};

class DailyWordCalendarRewardedPeriod {
public:
    virtual ~DailyWordCalendarRewardedPeriod() = default;

    // 0 for a period made without configuration.
    std::int32_t Id() const noexcept { return id_; }
    // Read-only; none without configuration.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    bool RewardClaimed() const noexcept { return claimed_; }
    void SetRewardClaimed(bool claimed) noexcept { claimed_ = claimed; }

    virtual std::int32_t GetProgress() const { return 0; }
    virtual bool RewardAchieved() const { return false; }

protected:
    DailyWordCalendarRewardedPeriod() = default;
    DailyWordCalendarRewardedPeriod(std::int32_t id, const SkuBundleDto& reward);

private:
    std::int32_t id_ = 0;
    std::shared_ptr<const SkuBundle> reward_;
    bool claimed_ = false;
};

class DailyWordCalendarWeekRow final : public DailyWordCalendarRewardedPeriod {
public:
    static constexpr std::int32_t DaysPerWeek = 7;

    explicit DailyWordCalendarWeekRow(std::int64_t weekStart);
    DailyWordCalendarWeekRow(const DailyWordCalendarWeekDto& record, std::int64_t weekStart);

    std::int64_t WeekStart() const noexcept { return start_; }
    std::int64_t WeekEnd() const noexcept;
    const std::array<DailyWordCalendarDay, DaysPerWeek>& Days() const noexcept { return days_; }
    std::array<DailyWordCalendarDay, DaysPerWeek>& Days() noexcept { return days_; }

    // Complete days among the seven.
    std::int32_t GetProgress() const override;
    // Complete days in the month of the given date.
    std::int32_t GetProgressForMonth(std::int64_t monthDate) const;
    bool RewardAchieved() const override { return GetProgress() == DaysPerWeek; }

private:
    void MakeDays();

    std::int64_t start_;
    std::array<DailyWordCalendarDay, DaysPerWeek> days_;
};

class DailyWordCalendarMonthPage final : public DailyWordCalendarRewardedPeriod {
public:
    using Row = std::shared_ptr<DailyWordCalendarWeekRow>;

    // From configuration: one row per week entry from the first Monday on or after `d` (0 or less: the
    // earliest date).
    explicit DailyWordCalendarMonthPage(const DailyWordCalendarMonthDto& record);
    // A month without configuration: from the Monday of the week holding the date (the first Monday on or after
    // it, a week earlier unless it is the 1st of its month), rows week by week through the month's last day.
    explicit DailyWordCalendarMonthPage(std::int64_t date);

    std::int64_t MonthDate() const noexcept { return monthDate_; }
    std::int32_t Segment() const noexcept { return segment_; }
    const std::vector<Row>& Weeks() const noexcept { return weeks_; }

    // The first Monday on or after the month date (same time of day).
    std::int64_t GetFirstMonday() const;
    void RemoveFirstWeekOfMonth();
    void InsertFirstWeekOfMonth(Row row);
    // The puzzles of the first day (in row and day order) of that date; none when no day matches.
    const std::vector<std::shared_ptr<DailyWordItem>>* GetDailyWordsByCalendarDate(std::int64_t date) const;

    // Complete days of the month date's own month.
    std::int32_t GetProgress() const override;
    bool RewardAchieved() const override;

private:
    std::int64_t monthDate_;
    std::int32_t segment_ = 0;
    std::vector<Row> weeks_;
};

} // namespace Corvella::Tillora
