/*
 * Builds typed event parameters and turns them into text. The constructors, factories and refills
 * store a kind with either the 64-bit slot or the text, and that kind decides how AppendTo and the
 * TryGet methods read them. ToString and PrintTo get their text by way of AppendTo, which hands
 * numbers, dates and spans to the append helpers at the top. Those helpers add to the caller's
 * string, so several parameters can be written into one buffer.
 */
#include "analytics/AnalyticsEventParameter.h"

#include "framework/core/Exceptions.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <ostream>

namespace Corvella::Analytics {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

void AppendNumber(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), written.ptr);
}

// A whole number gets no decimal point: 5.0 becomes "5", the same text as the integer 5. The
// shortest form of a double needs at most 24 characters.
void AppendNumber(std::string& out, double value) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), written.ptr);
}

// Holds for 0 to 99 only: 7 gives "07", while 100 would make the first character '0' + 10, a
// colon.
void AppendTwoDigits(std::string& out, std::int64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// "yyyy-MM-ddTHH:mm:ss" of a time in ticks since the Unix epoch (the fraction is cut).
void AppendSortableDate(std::string& out, std::int64_t ticks) {
    const std::chrono::sys_time<Ticks> time{Ticks{ticks}};
    // Rounding down instead of toward zero keeps the time of day non-negative before 1970: tick -1
    // falls on day -1 and prints 1969-12-31T23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
    std::array<char, 16> year{};
    std::snprintf(year.data(), year.size(), "%04d", static_cast<int>(date.year()));
    out += year.data();
    out += '-';
    AppendTwoDigits(out, static_cast<unsigned>(date.month()));
    out += '-';
    AppendTwoDigits(out, static_cast<unsigned>(date.day()));
    out += 'T';
    AppendTwoDigits(out, clock.hours().count());
    out += ':';
    AppendTwoDigits(out, clock.minutes().count());
    out += ':';
    AppendTwoDigits(out, clock.seconds().count());
}

// The general short form of a span: "[-][d:]h:mm:ss[.fffffff]", the fraction without trailing zeros.
void AppendShortSpan(std::string& out, std::int64_t ticks) {
    // The magnitude of the most negative count still fits an unsigned 64-bit value.
    std::uint64_t rest = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    if (ticks < 0) {
        out += '-';
    }
    constexpr std::uint64_t perSecond = 10'000'000;
    // Units are split off from the smallest up: 900615000000 ticks leave a fraction of 5000000,
    // then 1 second, 1 minute, 1 hour and 1 day, which prints "1:1:01:01.5".
    const std::uint64_t fraction = rest % perSecond;
    rest /= perSecond;
    const std::uint64_t seconds = rest % 60;
    rest /= 60;
    const std::uint64_t minutes = rest % 60;
    rest /= 60;
    const std::uint64_t hours = rest % 24;
    const std::uint64_t days = rest / 24;
    if (days > 0) {
        out += std::to_string(days);
        out += ':';
    }
    out += std::to_string(hours);
    out += ':';
    AppendTwoDigits(out, static_cast<std::int64_t>(minutes));
    out += ':';
    AppendTwoDigits(out, static_cast<std::int64_t>(seconds));
    if (fraction > 0) {
        std::array<char, 8> digits{};
        // The padding to seven digits keeps the place value: 2500 ticks become "0002500" and, once
        // trimmed, ".00025". A non-zero fraction has a digit for the search to find.
        std::snprintf(digits.data(), digits.size(), "%07llu", static_cast<unsigned long long>(fraction));
        std::string_view text(digits.data(), 7);
        out += '.';
        out += text.substr(0, text.find_last_not_of('0') + 1);
    }
}

} // namespace

AnalyticsEventParameter::AnalyticsEventParameter(std::string_view name, std::string_view text)
    : name_(name), strValue_(text), hasText_(true) {}

// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and beats the one to string_view. A null pointer leaves hasText_ false,
// while "" is a present, empty text.
AnalyticsEventParameter::AnalyticsEventParameter(std::string_view name, const char* text) : name_(name) {
    if (text != nullptr) {
        strValue_ = text;
        hasText_ = true;
    }
}

AnalyticsEventParameter::AnalyticsEventParameter(std::string_view name, bool value)
    : name_(name), valueType_(ValueTypes::Boolean), value_(value ? 1 : 0) {}

AnalyticsEventParameter::AnalyticsEventParameter(std::string_view name, std::int64_t value)
    : name_(name), valueType_(ValueTypes::Integer), value_(value) {}

AnalyticsEventParameter::AnalyticsEventParameter(std::string_view name, double value)
    : name_(name), valueType_(ValueTypes::Float), value_(std::bit_cast<std::int64_t>(value)) {}

AnalyticsEventParameter AnalyticsEventParameter::NullText(std::string_view name) {
    return AnalyticsEventParameter(name, static_cast<const char*>(nullptr));
}

AnalyticsEventParameter AnalyticsEventParameter::DateTime(std::string_view name,
                                                          std::chrono::system_clock::time_point value) {
    AnalyticsEventParameter parameter;
    // Rounds down, so a time between two ticks before the epoch goes to the earlier one.
    parameter.Assign(name, ValueTypes::DateTime, std::chrono::floor<Ticks>(value.time_since_epoch()).count());
    return parameter;
}

AnalyticsEventParameter AnalyticsEventParameter::TimeSpan(std::string_view name, std::chrono::nanoseconds value) {
    AnalyticsEventParameter parameter;
    // Cuts toward zero, unlike DateTime: -150 ns becomes -1 tick, not -2.
    parameter.Assign(name, ValueTypes::TimeSpan, std::chrono::duration_cast<Ticks>(value).count());
    return parameter;
}

std::optional<std::string_view> AnalyticsEventParameter::Text() const {
    if (valueType_ != ValueTypes::String || !hasText_) {
        return std::nullopt;
    }
    return std::string_view(strValue_);
}

bool AnalyticsEventParameter::TryGetInteger(std::int64_t& value) const noexcept {
    value = valueType_ == ValueTypes::Integer ? value_ : 0;
    return valueType_ == ValueTypes::Integer;
}

bool AnalyticsEventParameter::TryGetIntegerOrBool(std::int64_t& value) const noexcept {
    const bool integral = valueType_ == ValueTypes::Integer || valueType_ == ValueTypes::Boolean;
    value = integral ? value_ : 0;
    return integral;
}

bool AnalyticsEventParameter::TryGetFloat(double& value) const noexcept {
    value = valueType_ == ValueTypes::Float ? std::bit_cast<double>(value_) : 0.0;
    return valueType_ == ValueTypes::Float;
}

std::string AnalyticsEventParameter::ToString() const {
    std::string text;
    AppendTo(text);
    return text;
}

void AnalyticsEventParameter::AppendTo(std::string& out) const {
    switch (valueType_) {
    case ValueTypes::String:
        if (hasText_) {
            out += strValue_;
        }
        return;
    case ValueTypes::Boolean:
        out += value_ != 0 ? "True" : "False";
        return;
    case ValueTypes::Integer:
        AppendNumber(out, value_);
        return;
    case ValueTypes::Float:
        AppendNumber(out, std::bit_cast<double>(value_));
        return;
    case ValueTypes::DateTime:
        AppendSortableDate(out, value_);
        return;
    case ValueTypes::TimeSpan:
        AppendShortSpan(out, value_);
        return;
    }
    // Reached only when the kind is outside the enumerators, which Assign can store through a
    // cast; nothing has been appended by then.
    throw InvalidOperationException();
}

// Floats compare by bit pattern, so 0.0 differs from -0.0 and a NaN equals itself. The text counts
// only when present, because Assign leaves the old one in strValue_.
bool AnalyticsEventParameter::operator==(const AnalyticsEventParameter& other) const noexcept {
    return name_ == other.name_ && valueType_ == other.valueType_ && value_ == other.value_ &&
           hasText_ == other.hasText_ && (!hasText_ || strValue_ == other.strValue_);
}

// The value goes into the slot as is, so a Float needs the bit pattern of its double, not a
// converted number. Passing String gives a null text.
void AnalyticsEventParameter::Assign(std::string_view name, ValueTypes type, std::int64_t value) {
    name_.assign(name);
    valueType_ = type;
    value_ = value;
    hasText_ = false;
}

void AnalyticsEventParameter::AssignText(std::string_view name, std::string_view text) {
    name_.assign(name);
    valueType_ = ValueTypes::String;
    // Clears what an earlier number left, or this slot would differ from a newly built parameter
    // with the same text.
    value_ = 0;
    strValue_.assign(text);
    hasText_ = true;
}

void PrintTo(const AnalyticsEventParameter& parameter, std::ostream* out) {
    static constexpr const char* kinds[] = {"String", "Boolean", "Integer", "Float", "DateTime", "TimeSpan"};
    const auto kind = static_cast<std::size_t>(parameter.ValueType());
    const bool nullText =
        parameter.ValueType() == AnalyticsEventParameter::ValueTypes::String && !parameter.Text().has_value();
    *out << parameter.Name() << '=' << (nullText ? "<null>" : parameter.ToString()) << " ("
         << (kind < std::size(kinds) ? kinds[kind] : "?") << ')';
}

} // namespace Corvella::Analytics
