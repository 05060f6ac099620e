/*
 * Walks a CSV text field by field and reads the fields as text, integers or doubles. MoveNext sets
 * start_ and end_ around the next field, leaving end_ on the separator behind it, and the
 * following call resumes from there. NextTokenWithoutQuotes advances and strips the outer quotes;
 * NextInt and NextDouble build on it, so a field is used up even when its number turns out to be
 * malformed. Commas and line ends both separate fields, and MoveNext does not report which one it
 * crossed.
 */
#include "framework/common/CsvTokenizer.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"

#include <charconv>
#include <limits>
#include <string>

namespace Corvella {

namespace {

constexpr char Quote = '"';

bool IsSeparator(char c) noexcept {
    return c == ',' || c == '\r' || c == '\n';
}

bool Has(CsvNumberStyles style, CsvNumberStyles flag) noexcept {
    return (static_cast<std::int32_t>(style) & static_cast<std::int32_t>(flag)) != 0;
}

bool IsCsvWhite(char c) noexcept {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The whole UTF-8 character that starts at `index` (one byte when the text is not valid UTF-8 there).
std::string CharacterAt(std::string_view text, std::size_t index) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    if (index + length > text.size()) {
        length = 1;
    }
    return std::string(text.substr(index, length));
}

// How many UTF-16 units the UTF-8 text before `end` takes; a byte that does not start a valid sequence
// counts as one unit, as its replacement character would.
std::size_t Utf16Length(std::string_view text, std::size_t end) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < end) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        }
        bool valid = i + length <= end;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (!valid) {
            length = 1;
        }
        // A four-byte sequence is a character above U+FFFF, which UTF-16 stores as a surrogate
        // pair; shorter sequences take one unit.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

// The named values the invariant culture accepts in place of digits, in any letter case:
// "NaN", "Infinity", "-Infinity", and also "+Infinity", "+NaN" and "-NaN".
bool TryParseSymbol(std::string_view text, double& value) noexcept {
    std::string_view rest = text;
    char sign = 0;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        sign = rest.front();
        rest.remove_prefix(1);
    }
    if (AsciiText::EqualsIgnoreCase(rest, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (AsciiText::EqualsIgnoreCase(rest, "infinity")) {
        value = sign == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    return false;
}

// Adds a decimal digit to a non-negative count, stopping at a bound far past any double's exponent.
std::int64_t AddDigit(std::int64_t value, char digit) noexcept {
    constexpr std::int64_t Bound = 1'000'000'000;
    // The cap keeps an exponent with very many digits from overflowing, while leaving it large
    // enough to decide between infinity and zero in NextDouble.
    return value >= Bound ? Bound : value * 10 + (digit - '0');
}

[[noreturn]] void ThrowBadNumber() {
    throw FormatException("The input string was not in a correct format.");
}

// Removes the white space the style allows and fails on any other; answers the remaining text.
std::string_view TrimAllowed(std::string_view text, CsvNumberStyles style) {
    // White space that the style does not allow stays in the text here; the number parsers then
    // reject it as an unexpected character.
    if (Has(style, CsvNumberStyles::AllowLeadingWhite)) {
        while (!text.empty() && IsCsvWhite(text.front())) {
            text.remove_prefix(1);
        }
    }
    if (Has(style, CsvNumberStyles::AllowTrailingWhite)) {
        while (!text.empty() && IsCsvWhite(text.back())) {
            text.remove_suffix(1);
        }
    }
    return text;
}

} // namespace

// Drops one final line end so that it does not produce an extra empty field: "a,b\n" has two
// fields, while "a,b\n\n" has a third, empty one. Tokens are views into the given text, so its
// characters must outlive them.
CsvTokenizer::CsvTokenizer(std::string_view text) noexcept : text_(text) {
    if (text_.ends_with("\r\n")) {
        text_.remove_suffix(2);
    } else if (text_.ends_with('\n') || text_.ends_with('\r')) {
        text_.remove_suffix(1);
    }
}

bool CsvTokenizer::MoveNext() {
    if (exhausted_) {
        return false;
    }
    const auto length = static_cast<std::int32_t>(text_.size());
    // Steps over the separator at end_. A CR LF pair counts as one: in "a\r\nb" the first field
    // ends at 1 and the next starts at 3, with no empty field between. The end_ >= 0 test keeps a
    // negative end_ from being used as an index.
    std::int32_t next = end_ + 1;
    if (end_ >= 0 && end_ + 1 < length && text_[static_cast<std::size_t>(end_)] == '\r' &&
        text_[static_cast<std::size_t>(end_) + 1] == '\n') {
        next = end_ + 2;
    }
    // A field that ended at the end of the text puts next at length + 1, which finishes the
    // sequence. If next equals length, a separator came last and one empty field is still due:
    // "a," gives "a" and then "".
    if (next > length) {
        exhausted_ = true;
        return false;
    }
    start_ = next;
    if (start_ == length) {
        end_ = length;
        return true;
    }
    const char first = text_[static_cast<std::size_t>(start_)];
    if (IsSeparator(first)) {
        end_ = start_;
    } else if (first == Quote) {
        ScanQuoted();
    } else {
        // Quotes matter only as the first character of a field; further in, as in ab"c, they are
        // ordinary text.
        const auto separator = text_.find_first_of(",\r\n", static_cast<std::size_t>(start_));
        end_ = separator == std::string_view::npos ? length : static_cast<std::int32_t>(separator);
    }
    return true;
}

// Sets end_ just past the closing quote: for "a,b",c with its quotes, end_ becomes 5. Separators
// and line ends between the quotes belong to the field, and a doubled quote is skipped as a pair
// so that it does not close it.
void CsvTokenizer::ScanQuoted() {
    const std::size_t length = text_.size();
    std::size_t i = static_cast<std::size_t>(start_) + 1;
    while (i < length) {
        if (text_[i] != Quote) {
            ++i;
            continue;
        }
        if (i + 1 < length && text_[i + 1] == Quote) {
            i += 2;
            continue;
        }
        const std::size_t after = i + 1;
        if (after == length || IsSeparator(text_[after])) {
            end_ = static_cast<std::int32_t>(after);
            return;
        }
        // Moved to the end before throwing, so a later MoveNext returns false instead of resuming
        // inside the malformed field.
        end_ = static_cast<std::int32_t>(length);
        // The reported position counts UTF-16 units, not bytes: for "é"x with its quotes, the x is
        // at position 3 although its byte index is 4.
        throw FormatException("Unexpected character '" + CharacterAt(text_, after) +
                              "' after closing quote at position " + std::to_string(Utf16Length(text_, after)) +
                              ". Expected ,, line ending or end of input.");
    }
    end_ = static_cast<std::int32_t>(length);
    throw FormatException("Unclosed quoted field starting at position " +
                          std::to_string(Utf16Length(text_, static_cast<std::size_t>(start_))) +
                          ". Quote opened but never closed.");
}

std::string_view CsvTokenizer::NextTokenWithoutQuotes() {
    if (!MoveNext()) {
        throw InvalidOperationException("End of sequence.");
    }
    const auto start = static_cast<std::size_t>(start_);
    const auto end = static_cast<std::size_t>(end_);
    // Only the outer quotes are removed. Doubled quotes inside stay doubled, since the result is a
    // view into the text: "a""b" comes back as a""b.
    if (end > start && text_[start] == Quote) {
        // A well-formed quoted field ends right after its closing quote.
        return text_.substr(start + 1, end - start - 2);
    }
    return text_.substr(start, end - start);
}

std::int32_t CsvTokenizer::NextInt(CsvNumberStyles style) {
    std::string_view text = TrimAllowed(NextTokenWithoutQuotes(), style);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        if (!Has(style, CsvNumberStyles::AllowLeadingSign)) {
            ThrowBadNumber();
        }
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits with the group separators and the decimal point the style allows; the digits after the point
    // must all be zero for the value to be an integer.
    constexpr std::int64_t BeyondAnyInt32 = std::int64_t{1} << 31;
    // Collected without the sign in 64 bits, so that 2147483648 can be held and negated to the
    // smallest Int32.
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    bool fractionNotZero = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (seenPoint) {
                fractionNotZero = fractionNotZero || c != '0';
            } else if (magnitude <= BeyondAnyInt32) {
                // Growth stops once the magnitude exceeds 2^31. A long run of digits therefore
                // cannot overflow the 64 bits, and the stuck value still fails the range check
                // below.
                magnitude = magnitude * 10 + (c - '0');
            }
        } else if (c == '.' && !seenPoint && Has(style, CsvNumberStyles::AllowDecimalPoint)) {
            seenPoint = true;
        } else if (c == ',' && !seenPoint && anyDigit && Has(style, CsvNumberStyles::AllowThousands)) {
            // Group sizes play no part: a quoted "1,2,3" reads as 123. A comma gets this far only
            // from a quoted field, because it ends an unquoted one.
            continue;
        } else {
            ThrowBadNumber();
        }
    }
    if (!anyDigit) {
        ThrowBadNumber();
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // "1.00" passes as 1, while "1.5" fails with the same message as a number out of range.
    if (fractionNotZero || value < INT32_MIN || value > INT32_MAX) {
        throw FormatException("Value was either too large or too small for an Int32.");
    }
    return static_cast<std::int32_t>(value);
}

double CsvTokenizer::NextDouble(CsvNumberStyles style) {
    std::string_view text = TrimAllowed(NextTokenWithoutQuotes(), style);
    double symbol = 0;
    // Tried before the style's sign check, so "-Infinity" is accepted even without
    // AllowLeadingSign.
    if (TryParseSymbol(text, symbol)) {
        return symbol;
    }
    // A cleaned copy for std::from_chars, which takes neither a leading plus nor group separators:
    // "+1,234.5" becomes "1234.5".
    std::string digits;
    digits.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (!Has(style, CsvNumberStyles::AllowLeadingSign)) {
            ThrowBadNumber();
        }
        if (text[i] == '-') {
            digits += '-';
        }
        ++i;
    }
    // At this point digits can hold only a minus, so this must be read before the loop appends
    // anything.
    const bool negative = !digits.empty();
    bool anyDigit = false;
    bool seenPoint = false;
    // The decimal exponent of the first non-zero digit, before the explicit exponent is added.
    std::int64_t leadingExponent = 0;
    bool seenNonZero = false;
    std::int64_t fractionIndex = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            anyDigit = true;
            if (seenPoint) {
                ++fractionIndex;
            }
            // Leading zeros are not counted before the point but are counted after it: "123.4"
            // gives an exponent of 2, and "0.005" gives -3.
            if (!seenNonZero && c != '0') {
                seenNonZero = true;
                leadingExponent = seenPoint ? -fractionIndex : 0;
            } else if (seenNonZero && !seenPoint) {
                ++leadingExponent;
            }
        } else if (c == '.' && !seenPoint && Has(style, CsvNumberStyles::AllowDecimalPoint)) {
            digits += c;
            seenPoint = true;
        } else if (c == ',' && !seenPoint && anyDigit && Has(style, CsvNumberStyles::AllowThousands)) {
            continue;
        } else {
            // The mantissa ends here. Whatever follows has to be a complete exponent, or the check
            // for leftover text rejects it.
            break;
        }
    }
    if (!anyDigit) {
        ThrowBadNumber();
    }
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        if (!Has(style, CsvNumberStyles::AllowExponent)) {
            ThrowBadNumber();
        }
        digits += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            // Either sign may be copied, since std::from_chars does accept a plus inside the
            // exponent.
            digits += text[i];
            ++i;
        }
        const std::size_t exponentStart = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits += text[i];
            exponent = AddDigit(exponent, text[i]);
        }
        // Rejects an exponent without digits, such as "1e" or "1e+".
        if (i == exponentStart) {
            ThrowBadNumber();
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != text.size()) {
        ThrowBadNumber();
    }
    double value = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Tested before the error code, because an out-of-range number still moves ptr past all its
    // characters, while text that does not match leaves ptr short of the end.
    if (ptr != digits.data() + digits.size()) {
        ThrowBadNumber();
    }
    if (error == std::errc::result_out_of_range) {
        // The value is left untouched then: a magnitude past the largest double reads as infinity, one
        // below the smallest as zero, each with the sign of the text.
        const bool overflow = leadingExponent + exponent >= 0;
        // "1e400" gives 0 + 400 and reads as infinity; "1e-400" gives 0 - 400 and reads as zero.
        if (overflow) {
            value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        } else {
            value = negative ? -0.0 : 0.0;
        }
    }
    return value;
}

} // namespace Corvella
