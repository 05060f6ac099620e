/*
 * Converts between JSON text and value trees, rethrowing the nlohmann library's exceptions as the
 * framework's own types. Parsing makes two passes: a bracket scan bounds the nesting, then the
 * library builds the tree and judges the syntax. Neither direction keeps state between calls.
 */
#include "framework/json/JsonText.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

namespace Corvella::Json {

namespace {

// The greatest nesting of arrays and objects in the text (brackets inside strings do not count). Stops
// counting once `limit` is passed.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash shields just the next character, so in "\"[" the inner quote does not
            // end the string and the bracket stays uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) {
                    return deepest;
                }
            }
            break;
        case ']':
        case '}':
            // An unmatched closer, as in "][", must not wrap the unsigned depth; such text is left
            // for the parser to reject.
            if (depth > 0) {
                --depth;
            }
            break;
        default:
            break;
        }
    }
    return deepest;
}

} // namespace

JsonValue JsonText::Parse(std::string_view text) {
    // 512 nested arrays pass; the 513th opening bracket makes the scan return 513, and the text is
    // refused before a tree is built.
    if (NestingDepth(text, MaxDepth) > MaxDepth) {
        throw FormatException("Invalid JSON: the text is nested deeper than " + std::to_string(MaxDepth) + " levels.");
    }
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw FormatException(std::string("Invalid JSON: ") + e.what());
    }
}

std::string JsonText::Write(const JsonValue& value) {
    try {
        return value.dump();
    } catch (const nlohmann::json::exception& e) {
        throw ArgumentException(std::string("Unable to write JSON: ") + e.what(), "value");
    }
}

} // namespace Corvella::Json
