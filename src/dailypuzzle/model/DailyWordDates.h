#pragma once

// UTC calendar arithmetic over Unix seconds for the daily word puzzle and its calendar: the midnight of a time,
// its civil date, the weekday, the length of a month and whole months added. Dates outside the years 1 to 9999
// are clamped into them, so that no sum overflows.

#include <algorithm>
#include <cstdint>

namespace Corvella::Tillora::DailyWordDates {

inline constexpr std::int64_t SecondsPerDay = 86400;
// 0001-01-01 and 9999-12-31, 00:00 UTC.
inline constexpr std::int64_t MinDate = -62135596800;
inline constexpr std::int64_t MaxDate = 253402214400;

struct CivilDate {
    std::int64_t year = 1970;
    unsigned month = 1;
    unsigned day = 1;
};

inline std::int64_t Clamp(std::int64_t time) {
    return std::clamp(time, MinDate, MaxDate + SecondsPerDay - 1);
}

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Midnight (UTC) of the day of a (clamped) time.
inline std::int64_t MidnightOf(std::int64_t time) {
    return FloorDiv(Clamp(time), SecondsPerDay) * SecondsPerDay;
}

// The seconds since midnight of a (clamped) time.
inline std::int64_t TimeOfDay(std::int64_t time) {
    return Clamp(time) - MidnightOf(time);
}

// The civil date of a day number since the Unix epoch.
inline CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    CivilDate date;
    date.year = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    date.day = doy - (153 * mp + 2) / 5 + 1;
    date.month = mp < 10 ? mp + 3 : mp - 9;
    date.year += date.month <= 2 ? 1 : 0;
    return date;
}

// The day number since the Unix epoch of a civil date.
inline std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

inline CivilDate CivilOf(std::int64_t time) {
    return CivilFromDays(FloorDiv(Clamp(time), SecondsPerDay));
}

// Midnight (UTC) of a civil date.
inline std::int64_t FromCivil(std::int64_t y, unsigned m, unsigned d) {
    return DaysFromCivil(y, m, d) * SecondsPerDay;
}

// 0 for a Monday to 6 for a Sunday (1970-01-01 was a Thursday).
inline int DayOfWeek(std::int64_t time) {
    const std::int64_t day = FloorDiv(Clamp(time), SecondsPerDay);
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}

inline unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : Lengths[(m - 1) % 12];
}

inline bool SameMonth(std::int64_t a, std::int64_t b) {
    const CivilDate x = CivilOf(a);
    const CivilDate y = CivilOf(b);
    return x.year == y.year && x.month == y.month;
}

// The time `months` whole months later (earlier when negative): the same time of day, the day clamped to the
// length of the month reached, within the years 1 to 9999.
inline std::int64_t AddMonths(std::int64_t time, std::int64_t months) {
    const CivilDate date = CivilOf(time);
    std::int64_t index = date.year * 12 + (date.month - 1) + months;
    index = std::clamp<std::int64_t>(index, 12, 9999 * 12 + 11);
    const std::int64_t year = index / 12;
    const auto month = static_cast<unsigned>(index % 12 + 1);
    const unsigned day = std::min(date.day, DaysInMonth(year, month));
    return FromCivil(year, month, day) + TimeOfDay(time);
}

inline std::int64_t AddDays(std::int64_t time, std::int64_t days) {
    return Clamp(Clamp(time) + std::clamp<std::int64_t>(days, -4000000, 4000000) * SecondsPerDay);
}

} // namespace Corvella::Tillora::DailyWordDates
