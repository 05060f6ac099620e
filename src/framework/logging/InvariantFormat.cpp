/*
 * Appends numbers, time spans and times of day as text to a caller's string. The double and
 * integer entry points read the format through ParseFormat and switch on its letter, an invalid
 * format taking the same branch as none. Signed integers are first split into a sign and an
 * unsigned magnitude, and their E and P formats are handed on to AppendDouble. Text already in the
 * string stays as it was, because signs and group commas are inserted behind the offset where the
 * new text began.
 */
#include "framework/logging/InvariantFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Corvella::Logging::InvariantFormat {

namespace {

struct NumberFormat {
    char Kind = 0; // upper-case letter, 0 for the default
    bool Lower = false;
    // -1 means no precision was written, so each format applies its own default.
    int Precision = -1;
    bool Valid = true;
};

// Bounds the output so that it fits the stack buffers below: the largest double has 309 integer
// digits, which with a point and 40 decimals makes 350 of the 512 characters in AppendFixedDigits.
constexpr int MaxPrecision = 40;

NumberFormat ParseFormat(std::string_view format) {
    NumberFormat spec;
    if (format.empty()) {
        return spec;
    }
    char letter = format.front();
    if (letter >= 'a' && letter <= 'z') {
        spec.Lower = true;
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'Z') {
        spec.Valid = false;
        return spec;
    }
    spec.Kind = letter;
    if (format.size() > 1) {
        int precision = 0;
        auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        // The number must run to the end of the format and take at most three characters: N2x and
        // N1234 are invalid, while F99 is accepted and then cut to 40.
        if (error != std::errc{} || end != format.data() + format.size() || format.size() > 4) {
            spec.Valid = false;
            return spec;
        }
        spec.Precision = std::min(precision, MaxPrecision);
    }
    return spec;
}

// True when the exact binary value lies exactly halfway between two neighbours with `decimals` digits,
// that is when value * 2 * 10^decimals is an odd integer.
bool IsTie(double value, int decimals) {
    if (value == 0 || !std::isfinite(value)) {
        return false;
    }
    // The value is an odd integer times 2^lowestBit, so multiplying it by 2 * 10^decimals leaves
    // an odd integer just when lowestBit is -(decimals + 1). For 0.125 and two decimals, frexp
    // gives 0.5 and exponent -2, the mantissa is 2^52, and lowestBit is -2 - 53 + 52 = -3: a tie.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    return lowestBit == -(decimals + 1);
}

// Fixed-point digits of |value| rounded half away from zero, without sign.
void AppendFixedDigits(std::string& out, double magnitude, int decimals) {
    // to_chars resolves an exact tie to the even digit, so 0.125 would give 0.12; moving to the
    // next larger double first gives 0.13.
    if (IsTie(magnitude, decimals)) {
        magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
    }
    char buffer[512];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    if (error == std::errc{}) {
        out.append(buffer, end);
    }
}

void InsertGroups(std::string& out, std::size_t integerStart) {
    std::size_t integerEnd = out.find('.', integerStart);
    if (integerEnd == std::string::npos) {
        integerEnd = out.size();
    }
    for (std::size_t digits = integerEnd - integerStart; digits > 3;) {
        digits -= 3;
        out.insert(integerStart + digits, 1, ',');
    }
}

void AppendSignedFixed(std::string& out, double value, int decimals, bool grouped) {
    const std::size_t start = out.size();
    const bool negative = std::signbit(value);
    AppendFixedDigits(out, std::fabs(value), decimals);
    if (grouped) {
        InsertGroups(out, start);
    }
    // A negative value that rounds to zero keeps its sign ("-0.00").
    if (negative) {
        out.insert(start, 1, '-');
    }
}

void AppendExponent(std::string& out, int exponent, bool lower, int minDigits) {
    out += lower ? 'e' : 'E';
    out += exponent < 0 ? '-' : '+';
    char buffer[8];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
    (void)error;
    const auto digits = static_cast<int>(end - buffer);
    for (int i = digits; i < minDigits; ++i) {
        out += '0';
    }
    out.append(buffer, end);
}

// Shortest round-trip text, laid out as the invariant culture does: fixed for decimal exponents -4 to 14
// (0.0001, 123456789012345), otherwise "d.dddE+XX" (1E-05, 1.2E-05, 1E+15).
void AppendShortest(std::string& out, double value) {
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double;
    // the scientific form lets digits and exponent be taken apart and laid out again.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc{}) {
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus but no plus, so the plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    std::string_view mantissa = text.substr(0, e);
    bool negative = false;
    if (!mantissa.empty() && mantissa.front() == '-') {
        negative = true;
        mantissa.remove_prefix(1);
    }
    char digits[32];
    std::size_t count = 0;
    for (char c : mantissa) {
        if (c != '.') {
            digits[count++] = c;
        }
    }
    if (negative) {
        out += '-';
    }
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, count - 1);
        }
        AppendExponent(out, exponent, false, 2);
        return;
    }
    if (exponent < 0) {
        out += "0.";
        // For 0.00012 the digits are 12 and the exponent is -4, so three zeros follow the point.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, count);
        return;
    }
    // 1500 has digits 15 and exponent 3, so two zeros fill up the four integer digits; 12.34 has
    // exponent 1, so the point goes after the second digit.
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (count <= integerDigits) {
        out.append(digits, count);
        out.append(integerDigits - count, '0');
    } else {
        out.append(digits, integerDigits);
        out += '.';
        out.append(digits + integerDigits, count - integerDigits);
    }
}

// Takes finite values only, as AppendDouble ensures, because the text of NaN or infinity has no
// exponent to split off. The exponent is rewritten with at least three digits: 1234.5 at precision
// 2 goes from 1.23e+03 to 1.23E+003.
void AppendScientific(std::string& out, double value, int precision, bool lower) {
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    if (length <= 0) {
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    out.append(text.substr(0, e));
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    AppendExponent(out, exponent, lower, 3);
}

void AppendUnsignedDigits(std::string& out, std::uint64_t magnitude, int minDigits) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    (void)error;
    const auto digits = static_cast<int>(end - buffer);
    for (int i = digits; i < minDigits; ++i) {
        out += '0';
    }
    out.append(buffer, end);
}

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::string_view format) {
    const NumberFormat spec = ParseFormat(format);
    switch (spec.Valid ? spec.Kind : 0) {
    case 'D':
        if (negative) {
            out += '-';
        }
        AppendUnsignedDigits(out, magnitude, spec.Precision);
        return;
    case 'N':
    case 'F': {
        if (negative) {
            out += '-';
        }
        const std::size_t start = out.size();
        AppendUnsignedDigits(out, magnitude, 0);
        if (spec.Kind == 'N') {
            InsertGroups(out, start);
        }
        // An integer has no fraction, so the decimals are plain zeros: 1234 gives 1,234.00 for N
        // and 1,234 for N0.
        const int decimals = spec.Precision < 0 ? 2 : spec.Precision;
        if (decimals > 0) {
            out += '.';
            out.append(static_cast<std::size_t>(decimals), '0');
        }
        return;
    }
    case 'X': {
        // Rebuilds the 64-bit two's complement pattern from the magnitude, so -1 prints as sixteen
        // F digits.
        const std::uint64_t bits = negative ? ~magnitude + 1 : magnitude;
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
        (void)error;
        for (int i = static_cast<int>(end - buffer); i < spec.Precision; ++i) {
            out += '0';
        }
        for (char* c = buffer; c != end; ++c) {
            out += spec.Lower ? *c : static_cast<char>(*c >= 'a' ? *c - 'a' + 'A' : *c);
        }
        return;
    }
    case 'E':
    case 'P': {
        const double value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
        AppendDouble(out, value, format);
        return;
    }
    default:
        if (negative) {
            out += '-';
        }
        AppendUnsignedDigits(out, magnitude, 0);
        return;
    }
}

} // namespace

void AppendDouble(std::string& out, double value, std::string_view format) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    const NumberFormat spec = ParseFormat(format);
    switch (spec.Valid ? spec.Kind : 0) {
    case 'N':
        AppendSignedFixed(out, value, spec.Precision < 0 ? 2 : spec.Precision, true);
        return;
    case 'F':
        AppendSignedFixed(out, value, spec.Precision < 0 ? 2 : spec.Precision, false);
        return;
    case 'E':
        AppendScientific(out, value, spec.Precision < 0 ? 6 : spec.Precision, spec.Lower);
        return;
    case 'P':
        // Scaling comes before rounding, so 0.256 with P1 gives 25.6 %.
        AppendSignedFixed(out, value * 100.0, spec.Precision < 0 ? 2 : spec.Precision, true);
        out += " %";
        return;
    default:
        AppendShortest(out, value);
        return;
    }
}

void AppendInt64(std::string& out, std::int64_t value, std::string_view format) {
    const bool negative = value < 0;
    // Negating the smallest int64 would overflow, so one is added before the negation and again
    // after it: -5 becomes 4 and then 5.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    AppendInteger(out, negative, magnitude, format);
}

void AppendUInt64(std::string& out, std::uint64_t value, std::string_view format) {
    AppendInteger(out, false, value, format);
}

void AppendTimeSpan(std::string& out, std::int64_t nanoseconds) {
    const bool negative = nanoseconds < 0;
    // Works in 100-nanosecond ticks and drops the rest. 90061.5 seconds split into 1 day, 3661
    // seconds and 5000000 ticks, written as 1.01:01:01.5000000.
    const std::uint64_t ticks =
        (negative ? static_cast<std::uint64_t>(-(nanoseconds + 1)) + 1 : static_cast<std::uint64_t>(nanoseconds)) / 100;
    const std::uint64_t totalSeconds = ticks / 10'000'000;
    const std::uint64_t fraction = ticks % 10'000'000;
    const std::uint64_t days = totalSeconds / 86400;
    if (negative) {
        out += '-';
    }
    if (days > 0) {
        AppendUnsignedDigits(out, days, 0);
        out += '.';
    }
    AppendUnsignedDigits(out, totalSeconds / 3600 % 24, 2);
    out += ':';
    AppendUnsignedDigits(out, totalSeconds / 60 % 60, 2);
    out += ':';
    AppendUnsignedDigits(out, totalSeconds % 60, 2);
    if (fraction > 0) {
        out += '.';
        AppendUnsignedDigits(out, fraction, 7);
    }
}

void AppendTimeOfDay(std::string& out, std::int64_t ticksSinceEpoch) {
    constexpr std::int64_t ticksPerDay = 864'000'000'000;
    std::int64_t ofDay = ticksSinceEpoch % ticksPerDay;
    // The remainder keeps the sign of the dividend, so a time before the epoch gets a day added:
    // one second before it reads 23:59:59.0000.
    if (ofDay < 0) {
        ofDay += ticksPerDay;
    }
    const std::int64_t seconds = ofDay / 10'000'000;
    // Truncates instead of rounding, so the last tick of a second shows .9999 and need not carry
    // into the seconds.
    const std::int64_t tenThousandths = ofDay % 10'000'000 / 1000;
    char buffer[16];
    buffer[0] = static_cast<char>('0' + seconds / 36000);
    buffer[1] = static_cast<char>('0' + seconds / 3600 % 10);
    buffer[2] = ':';
    buffer[3] = static_cast<char>('0' + seconds / 60 % 60 / 10);
    buffer[4] = static_cast<char>('0' + seconds / 60 % 10);
    buffer[5] = ':';
    buffer[6] = static_cast<char>('0' + seconds % 60 / 10);
    buffer[7] = static_cast<char>('0' + seconds % 10);
    buffer[8] = '.';
    buffer[9] = static_cast<char>('0' + tenThousandths / 1000);
    buffer[10] = static_cast<char>('0' + tenThousandths / 100 % 10);
    buffer[11] = static_cast<char>('0' + tenThousandths / 10 % 10);
    buffer[12] = static_cast<char>('0' + tenThousandths % 10);
    out.append(buffer, 13);
}

} // namespace Corvella::Logging::InvariantFormat
