#pragma once

// The parsers of property expressions and of their arguments. All of them work on views of the text and
// answer false for text they refuse.
//
// Body of a property expression (the text after "pe$"): "<gate>|<term>|<term>...", each term
// "<Name>:<arguments>". The gate word is one of and, or, xor, nand, nor, xnor in any letter case, with no
// blanks; nop is recognised as a gate word but refused as a gate. Terms without ":" (or starting with it), with
// an empty name or arguments after trimming, with an unregistered name or with arguments their kind does not
// accept are dropped; a body left without terms is refused.
//
// Arguments (numbers invariant, blanks around a number allowed, no sign: the first "-" always separates the
// bounds):
// | parser                            | accepted text          | single value "a" gives          |
// | TryParseRangeInt                  | "a" or "a-b"           | [a, 2147483647]                 |
// | TryParseRangeFloat                | "a" or "a-b", "1.5"    | [a, 3.40282347e38]; no exponent |
// | TryParseRangeDateTime             | Unix seconds, min<=max | [a, the largest instant]        |
// | TryParseRangeTimeSpan             | whole minutes, min<=max| [a, the largest duration]       |
// | TryParseStringList                | "x,y,z", items trimmed, empty ones dropped                |
// | TryParseStringListIncludeExclude  | "x,y", "x,y/u,v" or "/u,v"; accepted when a list is not empty |
// An integer range may be reversed ("20-10" is accepted and matches nothing). Dates up to 9999-12-31 and
// durations up to 10675199 days are accepted; the parts beyond what the clock's instants and durations can
// hold are held at their largest value.

#include "features/segments/LogicGate.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Segments {

struct SegmentPropertyExpressionUtility {
    // ArgumentNullException "propFactory" when no registry is given. On refusal: Nop and an empty slice.
    static bool TryParsePropertyExpression(std::string_view exp, SegmentPropertyExpressionFactory* propFactory,
                                           LogicGate& gate, SegmentPropertySlice& props);
    // Recognises the gate words (nop included, as Nop); anything else gives Nop and false.
    static bool TryParseLogicGate(std::string_view src, LogicGate& gate) noexcept;

    // On refusal both outputs are 0.
    static bool TryParseRangeInt(std::string_view exp, std::int32_t& min, std::int32_t& max) noexcept;
    static bool TryParseRangeFloat(std::string_view exp, float& min, float& max) noexcept;
    // On refusal both outputs are the smallest instant.
    static bool TryParseRangeDateTime(std::string_view exp, UtcTime& min, UtcTime& max) noexcept;
    // On refusal both outputs are zero.
    static bool TryParseRangeTimeSpan(std::string_view exp, std::chrono::nanoseconds& min,
                                      std::chrono::nanoseconds& max) noexcept;

    // Adds the items; true when the list (with what it held before) is not empty.
    static bool TryParseStringList(std::string_view csv, std::vector<std::string>& list);
    static bool TryParseStringListIncludeExclude(std::string_view exp, std::vector<std::string>& includeList,
                                                 std::vector<std::string>& excludeList);

    // The text without leading and trailing Unicode white space.
    static std::string_view Trim(std::string_view text) noexcept;
};

} // namespace Corvella::Segments
