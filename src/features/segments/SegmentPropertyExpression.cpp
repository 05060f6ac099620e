/*
 * Makes constant terms and turns range bounds into text. SegmentPropertyExpressionRange::ToString
 * picks a ToText overload by the type of its bounds and calls it once for min and once for max.
 * The overloads share no state, and each returns a string of its own.
 */
#include "features/segments/SegmentPropertyExpression.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace Corvella::Segments {

SegmentPropertyPtr SegmentPropertyExpression::CreateConstant(std::string name, bool value) {
    return std::make_shared<const ConstantSegmentProperty>(std::move(name), value);
}

namespace SegmentPropertyFormat {

std::string ToText(std::int32_t value) {
    return std::to_string(value);
}

std::string ToText(float value) {
    // to_chars ignores the locale and writes the shortest digits that read back as the same float,
    // so 1.5 gives "1.5". It adds no terminating zero, so the string must end at result.ptr.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string ToText(UtcTime value) {
    using namespace std::chrono;
    // The two extreme instants stand for open bounds and get fixed texts. A date range given as
    // one value has UtcTime::max() as its upper bound and so ends in "..9999-12-31T23:59:59".
    if (value == UtcTime::min()) {
        return "0001-01-01T00:00:00";
    }
    if (value == UtcTime::max()) {
        return "9999-12-31T23:59:59";
    }
    // floor, unlike a cast, rounds down before 1970 too, so the time of day is never negative: one
    // second before the epoch is 23:59:59 of 1969-12-31.
    const auto day = floor<days>(value);
    const year_month_day date(day);
    const hh_mm_ss time(floor<seconds>(value - day));
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer.data();
}

std::string ToText(std::chrono::nanoseconds value) {
    using namespace std::chrono;
    // The cast drops fractions towards zero, so minus half a second prints without a sign. As an
    // example, 93784 seconds are 1 day and a rest of 7384, printed as "1.02:03:04".
    long long total = duration_cast<seconds>(value).count();
    const bool negative = total < 0;
    total = negative ? -total : total;
    const long long wholeDays = total / 86'400;
    const long long rest = total % 86'400;
    std::array<char, 48> buffer{};
    if (wholeDays > 0) {
        std::snprintf(buffer.data(), buffer.size(), "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", wholeDays,
                      rest / 3600, rest / 60 % 60, rest % 60);
    } else {
        std::snprintf(buffer.data(), buffer.size(), "%s%02lld:%02lld:%02lld", negative ? "-" : "", rest / 3600,
                      rest / 60 % 60, rest % 60);
    }
    return buffer.data();
}

} // namespace SegmentPropertyFormat

} // namespace Corvella::Segments
