/*
 * Turns the text of script arguments into numbers, flags, key and value pairs and SKU ids. The
 * float, integer and boolean readers share one order: missing or empty text gives the default,
 * then parsing is tried, and only a failure after that logs a warning. TryParseLong differs:
 * SplitDecimal cuts the text into digit runs and integer arithmetic rebuilds the value without
 * passing through a float, so large values keep their last digits. Getparams strips each argument
 * and hands it to SplitParam. Nothing is kept between calls, and a null logger only silences the
 * warnings.
 */
#include "story/NLangValues.h"

#include "story/NLUtil.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Corvella::Story {

namespace {

// Compares with the ASCII digits directly, so the locale has no say and c - '0' in TryParseLong
// always lies in 0 to 9.
bool IsValueDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The parts of a number in the float style: sign, integer digits, fraction digits, exponent.
struct DecimalParts {
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
    bool hasExponent = false;
    bool exponentNegative = false;
    std::string_view exponent;
};

// Accepts "1.", ".5" and "+1e-3" but not ".", "1e" or "1 ": a digit is needed on at least one side
// of the point and after an exponent mark, and nothing may follow. Blanks are not skipped, so the
// caller trims first. The parts are views into the text and must not outlive it.
std::optional<DecimalParts> SplitDecimal(std::string_view text) noexcept {
    DecimalParts parts;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    const std::size_t intStart = i;
    while (i < text.size() && IsValueDigit(text[i])) {
        ++i;
    }
    parts.integer = text.substr(intStart, i - intStart);
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fracStart = i;
        while (i < text.size() && IsValueDigit(text[i])) {
            ++i;
        }
        parts.fraction = text.substr(fracStart, i - fracStart);
    }
    if (parts.integer.empty() && parts.fraction.empty()) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        parts.hasExponent = true;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            parts.exponentNegative = text[i] == '-';
            ++i;
        }
        const std::size_t expStart = i;
        while (i < text.size() && IsValueDigit(text[i])) {
            ++i;
        }
        parts.exponent = text.substr(expStart, i - expStart);
        if (parts.exponent.empty()) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return parts;
}

} // namespace

std::optional<float> NLangValues::TryParseFloat(std::string_view text) noexcept {
    float value = 0.0f;
    if (!KeyValueStorageExtensions::TryParseFloat(text, value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> NLangValues::TryParseInt(std::string_view text) noexcept {
    std::int32_t value = 0;
    if (!KeyValueStorageExtensions::TryParseInt(text, value)) {
        return std::nullopt;
    }
    return value;
}

float NLangValues::ParseF(std::optional<std::string_view> s, float d, Logging::ILogger* log) {
    if (!s || s->empty()) {
        return d;
    }
    if (const auto value = TryParseFloat(*s)) {
        return *value;
    }
    if (log) {
        log->LogWarning("Float parsing failed: {0}", *s);
    }
    return std::isnan(d) ? 0.0f : d;
}

std::int32_t NLangValues::ParseI(std::optional<std::string_view> s, std::int32_t d, Logging::ILogger* log) {
    if (!s || s->empty()) {
        return d;
    }
    if (const auto value = TryParseInt(*s)) {
        return *value;
    }
    if (log) {
        log->LogWarning("Int parsing failed: {0}", *s);
    }
    return d;
}

bool NLangValues::ParseB(std::optional<std::string_view> s, bool d, Logging::ILogger* log) {
    if (!s || s->empty()) {
        return d;
    }
    const std::string word = AsciiText::ToLower(AsciiText::Trim(*s));
    if (word == "yes" || word == "y" || word == "true" || word == "1") {
        return true;
    }
    if (word == "no" || word == "n" || word == "false" || word == "0") {
        return false;
    }
    bool parsed = false;
    if (KeyValueStorageExtensions::TryParseBool(*s, parsed)) {
        return parsed;
    }
    // A spelling of 1 other than the plain "1" handled above, such as "+1", still counts as true
    // here.
    if (const auto number = TryParseInt(*s)) {
        return *number == 1;
    }
    if (log) {
        log->LogWarning("bool parsing failed: {0}", *s);
    }
    return d;
}

bool NLangValues::TryParseLong(std::optional<std::string_view> s, std::int64_t& r, std::int64_t d) noexcept {
    // Set before the first check, so every failing return below leaves the default in r.
    r = d;
    if (!s) {
        return false;
    }
    const auto parts = SplitDecimal(AsciiText::Trim(*s));
    if (!parts) {
        return false;
    }
    // value = digits x 10^(exponent - fraction length), which must be whole.
    std::int64_t exponent = 0;
    for (const char c : parts->exponent) {
        // The cap is applied after each digit, so a long exponent cannot overflow: the largest
        // intermediate value is 10000 * 10 + 9.
        exponent = exponent * 10 + (c - '0');
        if (exponent > 10000) {
            exponent = 10000;
        }
    }
    if (parts->exponentNegative) {
        exponent = -exponent;
    }
    // Joins the digits and moves the point into the shift: "12.50e1" gives digits "1250" and shift
    // 1 - 2 = -1, so one zero is dropped and the result is 125.
    std::string digits(parts->integer);
    digits.append(parts->fraction);
    std::int64_t shift = exponent - static_cast<std::int64_t>(parts->fraction.size());
    // Digits dropped by a negative shift must be zeros.
    if (shift < 0) {
        const auto drop = static_cast<std::size_t>(-shift);
        // Dropping more places than there are digits leaves a value below 1, which is whole only
        // when it is 0: "0e-5" gives 0, "1e-5" fails.
        if (drop > digits.size()) {
            if (digits.find_first_not_of('0') != std::string::npos) {
                return false;
            }
            digits = "0";
        } else {
            if (digits.find_first_not_of('0', digits.size() - drop) != std::string::npos) {
                return false;
            }
            digits.resize(digits.size() - drop);
        }
        shift = 0;
    }
    // Whole digits times 10^shift, in the 64-bit range (the magnitude of the minimum is one more).
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (parts->negative ? 1u : 0u);
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so value * 10 + digit never passes the limit. For a positive
        // text, 922337203685477580 may still take a final 7 but not an 8.
        if (value > (limit - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    // Ends at once for zero, so "0e9999" costs no rounds; any other value either finishes or
    // passes the limit within 19 rounds.
    for (std::int64_t k = 0; k < shift && value != 0; ++k) {
        if (value > limit / 10) {
            return false;
        }
        value *= 10;
    }
    if (parts->negative) {
        // The magnitude of the minimum does not fit a positive int64, so it is returned directly
        // instead of being cast and negated.
        r = value == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(value);
    } else {
        r = static_cast<std::int64_t>(value);
    }
    return true;
}

bool NLangValues::IsTrue(std::optional<std::string_view> s) {
    if (!s) {
        return false;
    }
    const std::string word = AsciiText::ToLower(*s);
    return word == "yes" || word == "1" || word == "on" || word == "true" || word == "y";
}

std::pair<std::string, std::string> NLangValues::SplitParam(std::optional<std::string_view> p, Logging::ILogger* log) {
    if (!p || p->empty() || p->find(':') == std::string_view::npos) {
        if (log) {
            log->LogWarning("SplitParam - param is invalid given: {0}", p.value_or(std::string_view()));
        }
        return {};
    }
    // Later colons stay in the value: "a:b:c" gives "a" and "b:c".
    const auto colon = p->find(':');
    // Split at the first colon into at most two parts; an empty part is dropped.
    std::string_view first = p->substr(0, colon);
    std::string_view second = p->substr(colon + 1);
    if (first.empty()) {
        std::swap(first, second);
    }
    if (first.empty() || second.empty()) {
        throw FormatException("The keyed argument \"" + std::string(*p) + "\" has no value");
    }
    return {NLUtil::Strip(first), NLUtil::Strip(second)};
}

NLangValues::Params NLangValues::Getparams(std::span<const std::string_view> args, Logging::ILogger* log) {
    Params params;
    for (const auto arg : args) {
        const std::string stripped = NLUtil::Strip(arg);
        // SplitParam returns its own strings, so nothing refers to the local text after this step.
        // Its FormatException is not caught here and ends the whole call.
        auto [key, value] = SplitParam(stripped, log);
        params.emplace(std::move(key), std::move(value));
    }
    return params;
}

std::pair<bool, bool> NLangValues::ParseFlipString(std::string_view f) {
    if (f.empty()) {
        return {false, false};
    }
    const std::string lower = AsciiText::ToLower(f);
    if (lower.find("flip") == std::string::npos) {
        return {false, false};
    }
    // The letters count anywhere in the word: "flipxy" gives both, "xflip" only the first, plain
    // "flip" neither.
    return {lower.find('x') != std::string::npos, lower.find('y') != std::string::npos};
}

std::optional<Tillora::SkuId> NLangValues::ParseSkuId(std::string_view text) {
    const auto max = static_cast<std::int32_t>(Tillora::SkuId::Max);
    // Text that parses as an integer is settled here and is not tried as a name. The range check
    // comes before the cast, and an id without a name is refused.
    if (const auto number = TryParseInt(text)) {
        if (*number >= 0 && *number <= max && !Tillora::GetName(static_cast<Tillora::SkuId>(*number)).empty()) {
            return static_cast<Tillora::SkuId>(*number);
        }
        return std::nullopt;
    }
    const std::string_view name = AsciiText::Trim(text);
    for (std::int32_t id = 0; id <= max; ++id) {
        const auto sku = static_cast<Tillora::SkuId>(id);
        const auto member = Tillora::GetName(sku);
        // Ids without a name are passed over, since their empty text could otherwise match a blank
        // input.
        if (!member.empty() && AsciiText::EqualsIgnoreCase(member, name)) {
            return sku;
        }
    }
    return std::nullopt;
}

std::int32_t NLangValues::Whole(float n) noexcept {
    if (std::isnan(n)) {
        return 0;
    }
    // As a float, 2147483647 rounds up to 2147483648, the first value too large to cast. Casting
    // an out-of-range or NaN float is undefined, so these checks must come first; the final cast
    // truncates toward zero, -2.7 to -2.
    if (n >= 2147483647.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (n <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(n);
}

} // namespace Corvella::Story
