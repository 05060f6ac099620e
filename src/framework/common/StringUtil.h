#pragma once

// Text formatting and lenient number parsing shared by the screens.
//
// Format is composite formatting over texts: "{index[,alignment][:format]}" items take the argument at that
// index (padded to the alignment's width, left-aligned when it is negative, at most 10000; a format string is
// ignored, the arguments being texts), and "{{" / "}}" stand for single braces. A malformed text, an index
// without an argument or a wider alignment is a FormatException.
//
// FormatFromDictionary names its placeholders: "{key}" takes the value of the key from the first dictionary,
// in the given order, that holds it (a key repeated in a later dictionary is ignored there). Values lose their
// leading and trailing double quotes. A placeholder whose name no dictionary holds is a malformed item of the
// composite format (FormatException).
//
// AsInt, AsLong and AsDouble read numbers in the invariant culture with every number style allowed (leading
// and trailing white space, a leading or trailing sign, parentheses for a negative number, a decimal point,
// "," thousands separators, an exponent, the currency sign U+00A4) and give the default when the text is not
// such a number or does not fit.

#include "framework/core/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella {

struct StringUtil {
    using Dictionary = OrderedMap<std::string, std::string>;

    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);
    static std::string FormatFromDictionary(std::string_view format, const std::vector<Dictionary>& dictionaries);

    static std::int32_t AsInt(std::string_view text, std::int32_t defaultValue = 0);
    static std::int64_t AsLong(std::string_view text, std::int64_t defaultValue = 0);
    static double AsDouble(std::string_view text, double defaultValue = 0.0);

    // The text with every blank (U+0020) removed.
    static std::string WithoutSpaces(std::string_view text);
    // The text with every occurrence of the character (a code point, removed as its UTF-8 bytes) removed.
    static std::string WithoutChar(std::string_view text, char32_t character);
};

} // namespace Corvella
