/*
 * Moves a one-day collection window through its life: opened for today, pushed to the next
 * midnight by a collection, cleared, or rebuilt from saved values. The last and next collect times
 * are set or reset together, because a day is collectable only with both present and last before
 * next. A saved time goes through SavedCollectTime before Restore uses it.
 */
#include "rewards/features/DayCalendar.h"

#include "framework/common/DateTimeUtility.h"

namespace Corvella::Tillora {

namespace {

constexpr std::chrono::days CalendarOneDay{1};

} // namespace

bool DayCalendar::OpenToday(UtcTime now) {
    if (lastCollectTime_) {
        return false;
    }
    lastCollectTime_ = CalendarDays::Date(now) - CalendarOneDay;
    nextCollectTime_ = CalendarDays::Date(now);
    completedDays_.clear();
    return true;
}

std::int32_t DayCalendar::Collect(UtcTime now, std::int32_t completed) {
    const std::int32_t collected = dayIndex_;
    ready_ = false;
    lastCollectTime_ = now;
    nextCollectTime_ = CalendarDays::Date(now) + CalendarOneDay;
    completedDays_.insert(completed);
    dayIndex_ = collected + 1;
    return collected;
}

void DayCalendar::SetWindow(UtcTime next) {
    nextCollectTime_ = next;
    lastCollectTime_ = next - CalendarOneDay;
}

void DayCalendar::Clear() {
    lastCollectTime_.reset();
    nextCollectTime_.reset();
    dayIndex_ = 0;
    ready_ = false;
    completedDays_.clear();
}

std::optional<UtcTime> DayCalendar::SavedCollectTime(std::int64_t ts, std::int32_t dayIndex, UtcTime now,
                                                     bool& unreadable) {
    unreadable = false;
    // Checked before the index, so a state without a collection is not reported as unreadable.
    if (ts <= 0) {
        return std::nullopt;
    }
    const std::optional<UtcTime> last = DateTimeUtility::FromUnixTimestamp(ts);
    if (!last || dayIndex < 0) {
        unreadable = true;
        return std::nullopt;
    }
    if (*last > now) {
        return std::nullopt;
    }
    return last;
}

void DayCalendar::Restore(UtcTime last, std::int32_t dayIndex, std::int64_t gap,
                          const std::optional<std::vector<std::int32_t>>& completed, UtcTime now) {
    completedDays_.clear();
    if (completed) {
        completedDays_.insert(completed->begin(), completed->end());
    }
    lastCollectTime_ = last;
    dayIndex_ = std::max(0, dayIndex);
    // At least 1, so that a collection made today (gap 0) does not reopen today's window.
    nextCollectTime_ = CalendarDays::Date(last) + std::chrono::days(std::max<std::int64_t>(1, gap));
    ready_ = *nextCollectTime_ < now;
}

void DayCalendar::Write(std::int32_t& dayIndex, std::int64_t& ts,
                        std::optional<std::vector<std::int32_t>>& completed) const {
    dayIndex = dayIndex_;
    ts = lastCollectTime_ ? DateTimeUtility::ToUnixTimestamp(*lastCollectTime_) : 0;
    completed.emplace(completedDays_.begin(), completedDays_.end());
}

} // namespace Corvella::Tillora
