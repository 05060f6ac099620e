/*
 * Fills text templates, reads numbers leniently and strips characters from UTF-8 text.
 * FormatFromDictionary rewrites named placeholders as positions and leaves the rest to Format. The
 * number readers share ReadNumberText, which splits the text into sign, digits and exponent;
 * ToInteger or strtod then makes the value. Malformed templates throw a FormatException, while
 * unreadable numbers give the caller's default. No state is kept between calls.
 */
#include "framework/common/StringUtil.h"

#include "framework/core/Exceptions.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace Corvella {

namespace {

// A composite item's index beyond this is refused rather than looked for.
constexpr std::int64_t MaxItemNumber = 1'000'000;
// A wider alignment is refused: a short text must not ask for megabytes of padding.
constexpr std::int64_t MaxAlignment = 10'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[noreturn]] void ThrowFormat() {
    throw FormatException("Input string was not in a correct format.");
}

// Reads a decimal number of a composite item (at least one digit).
std::int64_t ReadItemNumber(std::string_view format, std::size_t& at) {
    if (at >= format.size() || !IsDigit(format[at])) {
        ThrowFormat();
    }
    std::int64_t value = 0;
    while (at < format.size() && IsDigit(format[at])) {
        value = value * 10 + (format[at] - '0');
        // Checked at each digit, so a long run of digits is refused long before the value could
        // overflow: 1000000 passes and 1000001 throws.
        if (value > MaxItemNumber) {
            ThrowFormat();
        }
        ++at;
    }
    return value;
}

void SkipBlanks(std::string_view format, std::size_t& at) {
    while (at < format.size() && format[at] == ' ') {
        ++at;
    }
}

// Counts code points, so that the padding of an aligned item is in letters, not bytes.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter such
        // as U+00E9 counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// A positive alignment pads on the left, a negative one on the right: "ab" with 5 gets three
// spaces in front, with -5 three behind. A value wider than the alignment is written whole.
void AppendItem(std::string& result, const std::string& value, std::int64_t alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CodePointCount(value);
    const std::size_t padding = width > length ? width - length : 0;
    if (alignment > 0) {
        result.append(padding, ' ');
    }
    result += value;
    if (alignment < 0) {
        result.append(padding, ' ');
    }
}

// Strips whole runs of quotes from both ends, without needing them to pair up. Quotes inside the
// value stay, and a value of nothing but quotes becomes empty.
std::string_view TrimQuotes(std::string_view value) {
    while (!value.empty() && value.front() == '"') {
        value.remove_prefix(1);
    }
    while (!value.empty() && value.back() == '"') {
        value.remove_suffix(1);
    }
    return value;
}

// The parts of a number text once its signs, separators and symbols are read.
struct NumberText {
    bool negative = false;
    std::string digits; // integer and fraction digits, without separators
    // The value is digits times ten to the power (exponent - fractionDigits): "12.50e3" is held as
    // digits "1250", fractionDigits 2 and exponent 3, so 1250 * 10 = 12500.
    std::int64_t fractionDigits = 0;
    std::int64_t exponent = 0;
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The invariant culture's currency sign.
constexpr std::string_view CurrencySign = "\xC2\xA4";

// Peels white space, signs and symbols off both ends, then reads digits, fraction and exponent
// from what is left. It succeeds only when the whole text is used up. "(1,234.5)" gives a negative
// number with digits "12345" and one fraction digit. After a failure the number may be half
// filled, so callers use it only on true.
bool ReadNumberText(std::string_view text, NumberText& number) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhite(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhite(text[end - 1])) {
        --end;
    }
    text = text.substr(begin, end - begin);

    bool currency = false;
    bool sign = false;
    bool parentheses = false;
    // Leading sign, parenthesis and currency sign, in any order, each once.
    for (bool more = true; more && !text.empty();) {
        // Another round needs something stripped in this one, which is what ends the loop.
        more = false;
        if (!currency && StartsWith(text, CurrencySign)) {
            currency = more = true;
            text.remove_prefix(CurrencySign.size());
        } else if (!sign && !parentheses && (text.front() == '+' || text.front() == '-')) {
            sign = more = true;
            number.negative = text.front() == '-';
            text.remove_prefix(1);
        } else if (!sign && !parentheses && text.front() == '(') {
            parentheses = more = true;
            number.negative = true;
            text.remove_prefix(1);
        }
        if (more) {
            while (!text.empty() && IsWhite(text.front())) {
                text.remove_prefix(1);
            }
        }
    }
    // Trailing parenthesis, sign and currency sign.
    for (bool more = true; more && !text.empty();) {
        more = false;
        // The flag now means "still open", so closing clears it. A parenthesis left open is
        // refused below, and a closing one without a partner stays in the text and fails the final
        // check.
        if (parentheses && text.back() == ')') {
            parentheses = false;
            more = true;
            text.remove_suffix(1);
        } else if (!currency && text.size() >= CurrencySign.size() &&
                   text.substr(text.size() - CurrencySign.size()) == CurrencySign) {
            currency = more = true;
            text.remove_suffix(CurrencySign.size());
        } else if (!sign && !parentheses && (text.back() == '+' || text.back() == '-')) {
            sign = more = true;
            number.negative = text.back() == '-';
            text.remove_suffix(1);
        }
        if (more) {
            while (!text.empty() && IsWhite(text.back())) {
                text.remove_suffix(1);
            }
        }
    }
    if (parentheses) {
        return false;
    }

    std::size_t at = 0;
    bool anyDigit = false;
    // Commas are skipped anywhere after the first digit without checking group sizes, so "1,23,4"
    // reads as 1234. A leading comma or one in the fraction is not accepted.
    while (at < text.size() && (IsDigit(text[at]) || (text[at] == ',' && anyDigit))) {
        if (text[at] != ',') {
            number.digits += text[at];
            anyDigit = true;
        }
        ++at;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            number.digits += text[at];
            ++number.fractionDigits;
            anyDigit = true;
            ++at;
        }
    }
    if (!anyDigit) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        // An exponent mark needs at least one digit after it, so "5e" and "5e+" fail.
        if (at >= text.size() || !IsDigit(text[at])) {
            return false;
        }
        while (at < text.size() && IsDigit(text[at])) {
            // Stops growing at a million or more, which caps the exponent at 9999999; further
            // digits are still consumed so that the text counts as read to its end.
            if (number.exponent < MaxItemNumber) {
                number.exponent = number.exponent * 10 + (text[at] - '0');
            }
            ++at;
        }
        if (negativeExponent) {
            number.exponent = -number.exponent;
        }
    }
    return at == text.size();
}

// An integral number within [minimum, maximum]; a fraction other than zeros does not fit.
bool ToInteger(const NumberText& number, std::int64_t minimum, std::int64_t maximum, std::int64_t& value) {
    const std::string_view all = number.digits;
    // A negative scale is the number of last digits that lie behind the decimal point; a positive
    // one is the number of zeros to append.
    const std::int64_t scale = number.exponent - number.fractionDigits;
    std::string_view digits = all;
    std::int64_t zeros = 0;
    if (scale < 0) {
        // Limited to the digits there are, since a small number can have more decimal places than
        // digits. "12.50e1" has scale -1, drops one zero and gives 125; "1.5" would drop the 5 and
        // is refused.
        const auto dropped = static_cast<std::size_t>(std::min<std::int64_t>(-scale, all.size()));
        digits = all.substr(0, all.size() - dropped);
        if (all.substr(digits.size()).find_first_not_of('0') != std::string_view::npos) {
            return false;
        }
    } else {
        // Zero stays zero under any exponent, so "0e50" gives 0. For other digits more than 20
        // zeros cannot fit in 64 bits, and refusing them here also keeps the loop below short.
        zeros = all.find_first_not_of('0') == std::string_view::npos ? 0 : scale;
        if (zeros > 20) {
            return false;
        }
    }
    // Magnitudes are accumulated negatively, which holds the smallest value too.
    std::int64_t negativeMagnitude = 0;
    for (char c : digits) {
        const int digit = c - '0';
        // Tests before multiplying, because signed overflow is undefined. The division rounds
        // toward zero, which makes the bound exact: after -922337203685477580 a digit 8 still fits
        // and gives the smallest value, while a 9 is refused.
        if (negativeMagnitude < (std::numeric_limits<std::int64_t>::min() + digit) / 10) {
            return false;
        }
        negativeMagnitude = negativeMagnitude * 10 - digit;
    }
    for (std::int64_t i = 0; i < zeros; ++i) {
        if (negativeMagnitude < std::numeric_limits<std::int64_t>::min() / 10) {
            return false;
        }
        negativeMagnitude *= 10;
    }
    if (!number.negative) {
        // The smallest value has no positive counterpart, so it must be caught before the sign is
        // turned.
        if (negativeMagnitude == std::numeric_limits<std::int64_t>::min()) {
            return false;
        }
        value = -negativeMagnitude;
    } else {
        value = negativeMagnitude;
    }
    return value >= minimum && value <= maximum;
}

// Picks one to four bytes by the size of the code point, with six bits in each byte after the
// first: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// Scans the template once from left to right, so braces inside an argument are plain text. Doubled
// braces give one brace: "{{{0}}}" with the argument "a" gives "{a}". A lone closing brace throws.
std::string StringUtil::Format(std::string_view format, const std::vector<std::string>& arguments) {
    std::string result;
    result.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        if (c == '}') {
            if (at + 1 < format.size() && format[at + 1] == '}') {
                result += '}';
                at += 2;
                continue;
            }
            ThrowFormat();
        }
        if (c != '{') {
            result += c;
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '{') {
            result += '{';
            at += 2;
            continue;
        }
        ++at;
        const std::int64_t index = ReadItemNumber(format, at);
        SkipBlanks(format, at);
        std::int64_t alignment = 0;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipBlanks(format, at);
            const bool left = at < format.size() && format[at] == '-';
            if (left) {
                ++at;
            }
            // Only the size is read and checked here, and the sign is applied afterwards, so the
            // limit holds for both directions.
            alignment = ReadItemNumber(format, at);
            if (alignment > MaxAlignment) {
                ThrowFormat();
            }
            if (left) {
                alignment = -alignment;
            }
            SkipBlanks(format, at);
        }
        if (at < format.size() && format[at] == ':') {
            // The format string of a text argument changes nothing; "}}" inside it is an escaped brace.
            ++at;
            while (at < format.size() && format[at] != '}') {
                if (format[at] == '{') {
                    ThrowFormat();
                }
                ++at;
            }
        }
        if (at >= format.size() || format[at] != '}') {
            ThrowFormat();
        }
        ++at;
        // Checked once the item has been read to its closing brace, so a malformed item is
        // reported as such even when its index is too large as well.
        if (index >= static_cast<std::int64_t>(arguments.size())) {
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size "
                                  "of the argument list.");
        }
        AppendItem(result, arguments[static_cast<std::size_t>(index)], alignment);
    }
    return result;
}

// Collects the values as a numbered argument list, swaps each known name for its number and lets
// Format do the rest. With level = "7" in quotes, "Level {level}" becomes "Level {0}" and then
// "Level 7".
std::string StringUtil::FormatFromDictionary(std::string_view format, const std::vector<Dictionary>& dictionaries) {
    // Each name gets the position of its first holder; later holders of that name give nothing.
    std::unordered_map<std::string_view, std::size_t> positions;
    std::vector<std::string> arguments;
    for (const auto& dictionary : dictionaries) {
        for (const auto& [key, value] : dictionary) {
            // The size before the append is the index the new value will get, which keeps
            // positions and arguments in step. The keys are views into the dictionaries, which
            // outlive the map.
            if (positions.emplace(key, arguments.size()).second) {
                arguments.emplace_back(TrimQuotes(value));
            }
        }
    }
    // One pass over the text, so that a value or a position never becomes a placeholder itself.
    std::string positional;
    positional.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        if (format[at] == '{') {
            const std::size_t close = format.find('}', at + 1);
            if (close != std::string_view::npos) {
                // The match is exact, spaces included. Braces around anything else are copied as
                // they stand and judged by Format, so an unknown "{x}" ends in a FormatException.
                const auto found = positions.find(format.substr(at + 1, close - at - 1));
                if (found != positions.end()) {
                    positional += '{';
                    positional += std::to_string(found->second);
                    positional += '}';
                    at = close + 1;
                    continue;
                }
            }
        }
        positional += format[at];
        ++at;
    }
    return Format(positional, arguments);
}

// Accepts the forms ReadNumberText knows as long as the value is whole and in range: "1e3" gives
// 1000 and "7.0" gives 7, while "7.5" and "2147483648" give the default.
std::int32_t StringUtil::AsInt(std::string_view text, std::int32_t defaultValue) {
    NumberText number;
    std::int64_t value = 0;
    if (!ReadNumberText(text, number) ||
        !ToInteger(number, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), value)) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t StringUtil::AsLong(std::string_view text, std::int64_t defaultValue) {
    NumberText number;
    std::int64_t value = 0;
    if (!ReadNumberText(text, number) ||
        !ToInteger(number, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), value)) {
        return defaultValue;
    }
    return value;
}

double StringUtil::AsDouble(std::string_view text, double defaultValue) {
    NumberText number;
    if (!ReadNumberText(text, number)) {
        return defaultValue;
    }
    // Written again in the one form strtod reads the same in every locale it may run under: digits, exponent.
    std::string normal = number.negative ? "-" : "";
    normal += number.digits;
    normal += 'e';
    // The fraction is folded into the exponent, so no decimal point is needed: "1.25e3" is written
    // as "125e1".
    normal += std::to_string(number.exponent - number.fractionDigits);
    // strtod sets errno on a range error but does not reset it on success, so an old value would
    // be mistaken for a new one.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(normal.c_str(), &end);
    // A range error comes with a huge value on overflow and a tiny one on underflow. Only the
    // overflow gives the default; the tiny value or zero is kept.
    if (end != normal.c_str() + normal.size() || (errno == ERANGE && std::abs(value) > 1.0)) {
        return defaultValue;
    }
    return value;
}

// Removes only the plain space U+0020; tabs, line breaks and other blanks stay.
std::string StringUtil::WithoutSpaces(std::string_view text) {
    return WithoutChar(text, U' ');
}

std::string StringUtil::WithoutChar(std::string_view text, char32_t character) {
    std::string encoded;
    AppendUtf8(encoded, character);
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // Compares the character's whole UTF-8 form. In well-formed text a match cannot begin
        // inside another character, since first bytes and continuation bytes differ. Near the end
        // the compared piece gets shorter and simply does not match.
        if (text.compare(at, encoded.size(), encoded) == 0) {
            at += encoded.size();
        } else {
            result += text[at];
            ++at;
        }
    }
    return result;
}

} // namespace Corvella
