#pragma once

// One named value of an analytics event. Its kind says how the 64-bit slot is read: a boolean (0 or 1), an
// integer, a floating-point number (the bit pattern of the double), a date (100-nanosecond ticks since the Unix
// epoch) or a time span (100-nanosecond ticks); a text parameter holds its text, which may be null (a null
// text is not the empty text). The builder only makes texts, booleans, integers and numbers: dates and time
// spans go out as whole seconds.
//
//   AnalyticsEventParameter("level_config_id", std::int64_t{12}).ToString()   // "12"
//   AnalyticsEventParameter("flag", true).ToString()                          // "True"
//   AnalyticsEventParameter::NullText("a").IsNull()                           // true

#include <chrono>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvella::Analytics {

class AnalyticsEventParameter {
public:
    enum class ValueTypes : std::int32_t {
        String = 0,
        Boolean = 1,
        Integer = 2,
        Float = 3,
        DateTime = 4,
        TimeSpan = 5
    };

    // A text parameter without a name and with a null text (the state of an unused slot of a pooled list).
    AnalyticsEventParameter() = default;
    AnalyticsEventParameter(std::string_view name, std::string_view text);
    AnalyticsEventParameter(std::string_view name, const std::string& text)
        : AnalyticsEventParameter(name, std::string_view(text)) {}
    AnalyticsEventParameter(std::string_view name, const char* text);
    AnalyticsEventParameter(std::string_view name, bool value);
    AnalyticsEventParameter(std::string_view name, std::int64_t value);
    AnalyticsEventParameter(std::string_view name, double value);
    // The other integer widths are integers (a char is not a number here).
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, std::int64_t>)
        AnalyticsEventParameter(std::string_view name, T value)
        : AnalyticsEventParameter(name, static_cast<std::int64_t>(value)) {}
    // A float is widened: 0.1f is the double nearest to the float 0.1, not 0.1.
    AnalyticsEventParameter(std::string_view name, float value)
        : AnalyticsEventParameter(name, static_cast<double>(value)) {}

    static AnalyticsEventParameter NullText(std::string_view name);
    static AnalyticsEventParameter DateTime(std::string_view name, std::chrono::system_clock::time_point value);
    static AnalyticsEventParameter TimeSpan(std::string_view name, std::chrono::nanoseconds value);
    // A parameter of any kind the user properties take: texts (a missing one, nullptr or an empty optional, is
    // a null text), booleans, integers, numbers; an empty optional of any kind is a null text.
    template <class T> static AnalyticsEventParameter Of(std::string_view name, const T& value);

    const std::string& Name() const noexcept { return name_; }
    ValueTypes ValueType() const noexcept { return valueType_; }
    // The text of a text parameter; none for a null text and for every other kind.
    std::optional<std::string_view> Text() const;
    bool IsNumber() const noexcept { return valueType_ == ValueTypes::Integer || valueType_ == ValueTypes::Float; }
    // No name, or a text parameter with a null text.
    bool IsNull() const noexcept { return name_.empty() || (valueType_ == ValueTypes::String && !hasText_); }
    // Each gives 0 when it answers false.
    bool TryGetInteger(std::int64_t& value) const noexcept;
    // Booleans as 0 or 1, and integers.
    bool TryGetIntegerOrBool(std::int64_t& value) const noexcept;
    bool TryGetFloat(double& value) const noexcept;

    // The value as invariant text: a text (the empty text for a null one), "True"/"False", the number (the
    // shortest text that reads back as the same double), a date as "yyyy-MM-ddTHH:mm:ss", a time span as
    // "[-][d:]h:mm:ss[.fffffff]". An unknown kind fails with InvalidOperationException.
    std::string ToString() const;
    // Appends the same text.
    void AppendTo(std::string& out) const;

    bool operator==(const AnalyticsEventParameter& other) const noexcept;

    // In-place refills of a pooled slot: the name's and the text's storage is reused, so a warm slot takes
    // no allocation.
    void Assign(std::string_view name, ValueTypes type, std::int64_t value);
    void AssignText(std::string_view name, std::string_view text);

private:
    std::string name_;
    ValueTypes valueType_ = ValueTypes::String;
    std::int64_t value_ = 0;
    std::string strValue_;
    bool hasText_ = false;
};

// GoogleTest's printer: "name=value (kind)".
void PrintTo(const AnalyticsEventParameter& parameter, std::ostream* out);

namespace Detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

} // namespace Detail

template <class T> AnalyticsEventParameter AnalyticsEventParameter::Of(std::string_view name, const T& value) {
    if constexpr (Detail::IsOptional<T>::value) {
        return value ? Of(name, *value) : NullText(name);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return NullText(name);
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        return AnalyticsEventParameter(name, static_cast<const char*>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return AnalyticsEventParameter(name, std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return AnalyticsEventParameter(name, value);
    } else if constexpr (std::is_integral_v<T>) {
        return AnalyticsEventParameter(name, static_cast<std::int64_t>(value));
    } else {
        static_assert(std::is_floating_point_v<T>, "a user property is a text, a boolean, an integer or a number");
        return AnalyticsEventParameter(name, static_cast<double>(value));
    }
}

} // namespace Corvella::Analytics
