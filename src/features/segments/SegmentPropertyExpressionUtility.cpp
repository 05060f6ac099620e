/*
 * Parses the body of a property expression and the argument texts of its terms.
 * TryParsePropertyExpression reads the gate, then cuts the rest at each "|" and asks the factory
 * for a term per name and argument text. The range and list parsers are there for the factories of
 * the property kinds to call on those arguments. The four range parsers share one template and
 * differ in number parser, default bounds and whether the order of the bounds is checked. Parsing
 * keeps no state here; the only lasting change is the storage taken from the factory.
 */
#include "features/segments/SegmentPropertyExpressionUtility.h"

#include "features/segments/SegmentNumberText.h"

#include "framework/common/ListPool.h"
#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <charconv>
#include <limits>

namespace Corvella::Segments {

namespace {

using SegmentNumberText::AllDigits;
using SegmentNumberText::TrimNumberWhite;

// The last second of 9999-12-31, the end of the calendar the configuration's dates are written in.
constexpr std::int64_t MaxCalendarUnixSeconds = 253'402'300'799;
// The longest duration the configuration's minutes may name: 10675199 days and a bit (2^63 - 1 ticks of
// 100 ns), in whole minutes.
constexpr std::int64_t MaxCalendarMinutes = 15'372'286'728;

// The digit check refuses a minus sign, which from_chars would accept for signed types. Numbers
// too large for T fail through result.ec: 2147483648 is refused for a 32-bit value.
template <typename T> bool TryParseUnsigned(std::string_view text, T& value) noexcept {
    text = TrimNumberWhite(text);
    if (text.empty() || !AllDigits(text)) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Digits with at most one ".", at least one digit, no sign and no exponent.
bool TryParseFloat(std::string_view text, float& value) noexcept {
    text = TrimNumberWhite(text);
    std::size_t digits = 0;
    std::size_t points = 0;
    // The scan keeps out forms that from_chars would take, such as "-1", "inf" and "nan". ".5"
    // passes, while "." has no digit and "1.2.3" has two points.
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    if (digits == 0 || points > 1) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool TryParseUnixSeconds(std::string_view text, UtcTime& value) noexcept {
    std::int64_t seconds = 0;
    if (!TryParseUnsigned(text, seconds) || seconds > MaxCalendarUnixSeconds) {
        return false;
    }
    // The largest instant in whole seconds, rounded down. Counts from there on become
    // UtcTime::max(), because converting them to the clock's finer unit could overflow.
    constexpr auto maxSeconds = std::chrono::duration_cast<std::chrono::seconds>(UtcTime::max().time_since_epoch());
    value = seconds >= maxSeconds.count()
                ? UtcTime::max()
                : UtcTime(std::chrono::duration_cast<UtcTime::duration>(std::chrono::seconds{seconds}));
    return true;
}

bool TryParseMinutes(std::string_view text, std::chrono::nanoseconds& value) noexcept {
    std::int64_t minutes = 0;
    if (!TryParseUnsigned(text, minutes) || minutes > MaxCalendarMinutes) {
        return false;
    }
    constexpr auto maxMinutes = std::chrono::duration_cast<std::chrono::minutes>(std::chrono::nanoseconds::max());
    // The limit is 153722867 whole minutes, the most that 64-bit nanoseconds can hold. An input of
    // 200000000 is therefore accepted and becomes the largest duration instead of overflowing.
    value = minutes >= maxMinutes.count() ? std::chrono::nanoseconds::max()
                                          : std::chrono::nanoseconds(std::chrono::minutes{minutes});
    return true;
}

// "a" or "a-b" with the bound parser; `single` is the upper bound of a lone value.
template <typename T, typename Parse>
bool TryParseRange(std::string_view exp, T& min, T& max, T zero, T single, bool ordered, Parse parse) noexcept {
    // Outputs are reset first and set again only after both bounds have parsed, so a refusal never
    // leaves half a range behind.
    min = zero;
    max = zero;
    if (exp.empty()) {
        return false;
    }
    T low = zero;
    T high = zero;
    // Only the first dash splits. "1-5" gives 1 and 5; "-5" and "5-" fail on an empty side, and
    // "1-2-3" fails because "2-3" is not a number.
    const std::size_t dash = exp.find('-');
    if (dash == std::string_view::npos) {
        if (!parse(exp, low)) {
            return false;
        }
        // A lone value is a lower bound, not an exact match: "5" means 5 and above.
        high = single;
    } else if (!parse(exp.substr(0, dash), low) || !parse(exp.substr(dash + 1), high) || (ordered && high < low)) {
        return false;
    }
    min = low;
    max = high;
    return true;
}

} // namespace

// Returns a view into the same text, so it is valid only as long as that text. Bytes that do not
// decode as UTF-8 stop the trimming and are kept.
std::string_view SegmentPropertyExpressionUtility::Trim(std::string_view text) noexcept {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        char32_t codePoint = 0;
        if (!Globalization::Unicode::TryDecodeUtf8(text, next, codePoint) ||
            !Globalization::Unicode::IsWhiteSpace(codePoint)) {
            break;
        }
        start = next;
    }
    std::size_t end = text.size();
    while (end > start) {
        std::size_t lead = end - 1;
        // Steps back over continuation bytes (10xxxxxx) to the first byte of the last character.
        // For U+3000, stored as E3 80 80, lead moves back two bytes to E3.
        while (lead > start && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) {
            --lead;
        }
        std::size_t next = lead;
        char32_t codePoint = 0;
        // The decoded character must finish exactly at end; otherwise stray continuation bytes
        // after a shorter character would be cut off with it.
        if (!Globalization::Unicode::TryDecodeUtf8(text, next, codePoint) || next != end ||
            !Globalization::Unicode::IsWhiteSpace(codePoint)) {
            break;
        }
        end = lead;
    }
    return text.substr(start, end - start);
}

// Compares the whole word without trimming, so "and " with a trailing blank is refused.
bool SegmentPropertyExpressionUtility::TryParseLogicGate(std::string_view src, LogicGate& gate) noexcept {
    struct Word {
        std::string_view text;
        LogicGate gate;
    };
    static constexpr Word words[] = {{"and", LogicGate::And},   {"or", LogicGate::Or},   {"xor", LogicGate::Xor},
                                     {"nand", LogicGate::Nand}, {"nor", LogicGate::Nor}, {"xnor", LogicGate::Xnor},
                                     {"nop", LogicGate::Nop}};
    gate = LogicGate::Nop;
    for (const Word& word : words) {
        if (AsciiText::EqualsIgnoreCase(src, word.text)) {
            gate = word.gate;
            return true;
        }
    }
    return false;
}

bool SegmentPropertyExpressionUtility::TryParsePropertyExpression(std::string_view exp,
                                                                  SegmentPropertyExpressionFactory* propFactory,
                                                                  LogicGate& gate, SegmentPropertySlice& props) {
    // Outputs are cleared before anything can fail, so they also hold Nop and an empty slice when
    // the factory throws.
    gate = LogicGate::Nop;
    props = {};
    if (propFactory == nullptr) {
        throw ArgumentNullException("propFactory");
    }
    const std::size_t separator = exp.find('|');
    // Both sides of the first "|" must have text: "|A:1" and "and|" are refused.
    if (exp.empty() || separator == std::string_view::npos || separator < 1 || separator + 1 >= exp.size()) {
        return false;
    }
    LogicGate parsedGate = LogicGate::Nop;
    if (!TryParseLogicGate(exp.substr(0, separator), parsedGate) || parsedGate == LogicGate::Nop) {
        return false;
    }

    // The number of terms is known only after parsing, so they are gathered in a pooled list
    // first. Half the text length is more than enough room, as a kept term takes at least a name,
    // a colon and an argument.
    auto scope = ListPool<SegmentPropertyPtr>::GetScoped(static_cast<std::int32_t>(exp.size() / 2));
    std::vector<SegmentPropertyPtr>& terms = scope.Value();
    std::string_view rest = exp.substr(separator + 1);
    while (true) {
        const std::size_t next = rest.find('|');
        const std::string_view term = rest.substr(0, next);
        // The first colon splits the term, so later ones belong to the arguments: "A:b:c" gives
        // the name "A" and the arguments "b:c".
        const std::size_t colon = term.find(':');
        if (colon != std::string_view::npos && colon > 0) {
            const std::string_view name = Trim(term.substr(0, colon));
            const std::string_view arguments = Trim(term.substr(colon + 1));
            if (!name.empty() && !arguments.empty()) {
                // A kind that refuses its arguments returns none, and the term is skipped without
                // failing the body. With "or|A:1|B:x", a refused B leaves a segment that depends
                // on A alone.
                if (auto property = propFactory->CreateProperty(name, arguments)) {
                    terms.push_back(std::move(property));
                }
            }
        }
        // Checked before the prefix is removed, because npos + 1 wraps to 0 and the loop would
        // read the last term forever.
        if (next == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(next + 1);
    }
    if (terms.empty()) {
        return false;
    }

    // Storage is taken only once the body is accepted, so refused text uses up no slots.
    const auto count = static_cast<std::int32_t>(terms.size());
    SegmentPropertySlice slice = propFactory->GetStorage(count);
    // GetStorage gives nothing when there are more terms than one block has slots. Such a segment
    // gets a block of its own, for example 5 terms with a block size of 4.
    if (slice.Empty()) {
        slice = {std::make_shared<std::vector<SegmentPropertyPtr>>(terms.size()), 0, count};
    }
    std::copy(terms.begin(), terms.end(), slice.Slots().begin());
    gate = parsedGate;
    props = std::move(slice);
    return true;
}

bool SegmentPropertyExpressionUtility::TryParseRangeInt(std::string_view exp, std::int32_t& min,
                                                        std::int32_t& max) noexcept {
    // The order of the bounds is not checked here or for floats, so "20-10" parses; the date and
    // duration parsers refuse a reversed range.
    return TryParseRange<std::int32_t>(
        exp, min, max, 0, std::numeric_limits<std::int32_t>::max(), false,
        [](std::string_view text, std::int32_t& value) { return TryParseUnsigned(text, value); });
}

bool SegmentPropertyExpressionUtility::TryParseRangeFloat(std::string_view exp, float& min, float& max) noexcept {
    return TryParseRange<float>(exp, min, max, 0.0f, std::numeric_limits<float>::max(), false, TryParseFloat);
}

bool SegmentPropertyExpressionUtility::TryParseRangeDateTime(std::string_view exp, UtcTime& min,
                                                             UtcTime& max) noexcept {
    // The smallest instant is only the refusal value. A parsed lower bound has no sign, so it is
    // never before 1970.
    return TryParseRange<UtcTime>(exp, min, max, UtcTime::min(), UtcTime::max(), true, TryParseUnixSeconds);
}

bool SegmentPropertyExpressionUtility::TryParseRangeTimeSpan(std::string_view exp, std::chrono::nanoseconds& min,
                                                             std::chrono::nanoseconds& max) noexcept {
    return TryParseRange<std::chrono::nanoseconds>(exp, min, max, std::chrono::nanoseconds::zero(),
                                                   std::chrono::nanoseconds::max(), true, TryParseMinutes);
}

bool SegmentPropertyExpressionUtility::TryParseStringList(std::string_view csv, std::vector<std::string>& list) {
    while (true) {
        const std::size_t comma = csv.find(',');
        // When no comma is left, substr takes npos as its length and returns the rest, so the last
        // item needs no special case.
        const std::string_view item = Trim(csv.substr(0, comma));
        if (!item.empty()) {
            list.emplace_back(item);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        csv.remove_prefix(comma + 1);
    }
    return !list.empty();
}

bool SegmentPropertyExpressionUtility::TryParseStringListIncludeExclude(std::string_view exp,
                                                                        std::vector<std::string>& includeList,
                                                                        std::vector<std::string>& excludeList) {
    if (exp.empty()) {
        return false;
    }
    // Only the first slash separates the lists; in "a/b/c" the exclude list gets the single item
    // "b/c".
    const std::size_t slash = exp.find('/');
    if (slash == std::string_view::npos) {
        return TryParseStringList(exp, includeList);
    }
    // Both halves are parsed before the results are joined. Calling them inside the || would skip
    // the exclude list whenever the include list has items, and "us,ca/de" would lose "de".
    const bool include = TryParseStringList(exp.substr(0, slash), includeList);
    const bool exclude = TryParseStringList(exp.substr(slash + 1), excludeList);
    return include || exclude;
}

} // namespace Corvella::Segments
