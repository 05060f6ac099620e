/*
 * Types a property's text once, in the constructor, and later orders properties by those typed
 * forms. The constructor tries the parsers from the strictest form to the loosest and stores the
 * first that succeeds. CompareTo looks at expiry first, then at the stored forms, and falls back
 * to the raw text, so it never parses again.
 */
#include "features/segments/BiProperty.h"

#include "features/segments/SegmentNumberText.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/core/Exceptions.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace Corvella::Segments {

namespace {

using SegmentNumberText::AllDigits;
using SegmentNumberText::TrimNumberWhite;

// [sign](digits[.digits]|.digits)[(e|E)[sign]digits] between blanks; "inf", "nan" and hex forms are refused.
bool TryParseDouble(std::string_view text, double& value) noexcept {
    text = TrimNumberWhite(text);
    // The sign is taken off here and applied at the end, because from_chars does not accept a
    // leading plus.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Without an exponent the position is npos and the mantissa is the whole text. For "-1.5e3"
    // the mantissa is "1.5", the power "3", from_chars reads 1500 and the result is -1500.
    const std::size_t exponent = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponent);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    // A lone "." is refused since both parts are empty, while ".5" passes on its fraction alone.
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) {
        return false;
    }
    if (exponent != std::string_view::npos) {
        std::string_view power = text.substr(exponent + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-')) {
            power.remove_prefix(1);
        }
        if (power.empty() || !AllDigits(power)) {
            return false;
        }
    }
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // The form can be right and the number still out of range: "1e999" fails here, leaves value
    // untouched and so stays plain text in BiProperty.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

// Keeps fractions that a cast to int would lose: 0.5 - 0.25 gives 1, not 0.
int Sign(double difference) noexcept {
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

} // namespace

BiProperty::BiProperty(std::string name, std::optional<std::string> value, UtcTime expiration)
    : name_(std::move(name)), value_(std::move(value)), expirationTime_(expiration) {
    if (name_.empty()) {
        throw ArgumentException("The value cannot be an empty string.", "name");
    }
    if (!value_) {
        return;
    }
    bool flag = false;
    std::int64_t integer = 0;
    double number = 0;
    // The integer test must come before the double test, because "12" satisfies both and a double
    // cannot hold every 64-bit integer exactly.
    if (KeyValueStorageExtensions::TryParseBool(*value_, flag)) {
        boolValue_ = flag;
    } else if (KeyValueStorageExtensions::TryParseLong(*value_, integer)) {
        intValue_ = integer;
    } else if (TryParseDouble(*value_, number)) {
        floatValue_ = number;
    }
}

int BiProperty::CompareTo(const BiProperty* other, UtcTime now) const {
    if (other == nullptr) {
        return 1;
    }
    const bool expired = IsExpired(now);
    const bool otherExpired = other->IsExpired(now);
    if (expired || otherExpired) {
        return expired == otherExpired ? 0 : (expired ? -1 : 1);
    }
    if (boolValue_) {
        if (!other->boolValue_) {
            return 1;
        }
        return *boolValue_ == *other->boolValue_ ? 0 : (*boolValue_ ? 1 : -1);
    }
    if (floatValue_ || intValue_) {
        if (other->floatValue_ || other->intValue_) {
            // Two integers are compared without conversion: 9007199254740993 and 9007199254740992
            // would become the same double and count as equal.
            if (intValue_ && other->intValue_) {
                return *intValue_ < *other->intValue_ ? -1 : (*intValue_ > *other->intValue_ ? 1 : 0);
            }
            const double mine = floatValue_ ? *floatValue_ : static_cast<double>(*intValue_);
            const double theirs = other->floatValue_ ? *other->floatValue_ : static_cast<double>(*other->intValue_);
            return Sign(mine - theirs);
        }
    }
    // Also reached by a number against text, so "10" comes before "9a" because '1' is less than
    // '9'.
    if (!value_ || !other->value_) {
        return value_ == other->value_ ? 0 : (value_ ? 1 : -1);
    }
    const int c = value_->compare(*other->value_);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace Corvella::Segments
