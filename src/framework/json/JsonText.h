#pragma once

// JsonText: parsing and writing JSON text for both flavours of the record mapping.
//
// - Parse refuses malformed text, text nested deeper than MaxDepth and numbers out of range with
//   FormatException whose message carries the parser's own message. Objects keep their member order.
// - Write gives compact text (no blanks, no indentation), members in their stored order, non-ASCII text as
//   raw UTF-8; the same value always gives the same bytes. Numbers never depend on a locale; non-finite
//   floating-point values are written as null. Text that is not valid UTF-8 fails with ArgumentException.
//
// Only the declaration of the value type is included here: a file that reads, builds or holds a JsonValue
// (not only passes one by reference) includes <nlohmann/json.hpp> itself, so that the many files that only
// pass values through do not compile the whole library.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvella::Json {

// A parsed JSON value whose objects keep their members in document/insertion order.
using JsonValue = nlohmann::ordered_json;

struct JsonText final {
    static constexpr std::size_t MaxDepth = 512;

    static JsonValue Parse(std::string_view text);
    static std::string Write(const JsonValue& value);
};

} // namespace Corvella::Json
