#include "framework/common/CsvTokenizer.h"

#include "framework/core/Exceptions.h"

#include <charconv>
#include <cmath>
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

bool IsWhite(char c) noexcept {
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

[[noreturn]] void ThrowBadNumber() {
    throw FormatException("The input string was not in a correct format.");
}

// Removes the white space the style allows and fails on any other; answers the remaining text.
std::string_view TrimAllowed(std::string_view text, CsvNumberStyles style) {
    if (Has(style, CsvNumberStyles::AllowLeadingWhite)) {
        while (!text.empty() && IsWhite(text.front())) {
            text.remove_prefix(1);
        }
    }
    if (Has(style, CsvNumberStyles::AllowTrailingWhite)) {
        while (!text.empty() && IsWhite(text.back())) {
            text.remove_suffix(1);
        }
    }
    return text;
}

} // namespace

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
    std::int32_t next = end_ + 1;
    if (end_ >= 0 && end_ + 1 < length && text_[static_cast<std::size_t>(end_)] == '\r' &&
        text_[static_cast<std::size_t>(end_) + 1] == '\n') {
        next = end_ + 2;
    }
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
        const auto separator = text_.find_first_of(",\r\n", static_cast<std::size_t>(start_));
        end_ = separator == std::string_view::npos ? length : static_cast<std::int32_t>(separator);
    }
    return true;
}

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
        end_ = static_cast<std::int32_t>(length);
        throw FormatException("Unexpected character '" + CharacterAt(text_, after) +
                              "' after closing quote at position " + std::to_string(after) +
                              ". Expected ,, line ending or end of input.");
    }
    end_ = static_cast<std::int32_t>(length);
    throw FormatException("Unclosed quoted field starting at position " + std::to_string(start_) +
                          ". Quote opened but never closed.");
}

std::string_view CsvTokenizer::NextTokenWithoutQuotes() {
    if (!MoveNext()) {
        throw InvalidOperationException("End of sequence.");
    }
    const auto start = static_cast<std::size_t>(start_);
    const auto end = static_cast<std::size_t>(end_);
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
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        ThrowBadNumber();
    }
    std::int64_t magnitude = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ptr != text.data() + text.size()) {
        ThrowBadNumber();
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (error == std::errc::result_out_of_range || value < INT32_MIN || value > INT32_MAX) {
        throw FormatException("Value was either too large or too small for an Int32.");
    }
    return static_cast<std::int32_t>(value);
}

double CsvTokenizer::NextDouble(CsvNumberStyles style) {
    std::string_view text = TrimAllowed(NextTokenWithoutQuotes(), style);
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
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            anyDigit = true;
        } else if (c == '.' && !seenPoint && Has(style, CsvNumberStyles::AllowDecimalPoint)) {
            digits += c;
            seenPoint = true;
        } else if (c == ',' && !seenPoint && anyDigit && Has(style, CsvNumberStyles::AllowThousands)) {
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        ThrowBadNumber();
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        if (!Has(style, CsvNumberStyles::AllowExponent)) {
            ThrowBadNumber();
        }
        digits += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            digits += text[i];
            ++i;
        }
        const std::size_t exponentStart = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits += text[i];
        }
        if (i == exponentStart) {
            ThrowBadNumber();
        }
    }
    if (i != text.size()) {
        ThrowBadNumber();
    }
    double value = 0;
    const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ptr != digits.data() + digits.size()) {
        ThrowBadNumber();
    }
    if (error == std::errc::result_out_of_range) {
        // Too large magnitudes read as infinity, too small ones as zero.
        value = std::fabs(value) < 1.0 ? 0.0 * (digits.front() == '-' ? -1.0 : 1.0)
                                       : (digits.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return value;
}

} // namespace Corvella
