#pragma once

// The value operations of the story compiler: numbers, flags and keyed arguments as scripts write them,
// read in the invariant culture. An unparsable value is no error: the operation logs a warning (to the
// given log, when there is one) and gives the default.

#include "player/skus/SkuId.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Corvella::Story {

struct NLangValues {
    using Params = std::unordered_map<std::string, std::string>;

    // A float as "1", "-2.5", ".5", "1e3", " 4 ", "NaN" or "Infinity" are; none otherwise. Too large a number
    // is infinite, too small a one 0.
    static std::optional<float> TryParseFloat(std::string_view text) noexcept;
    // A 32-bit integer with surrounding white space and a sign allowed; none otherwise (also on overflow).
    static std::optional<std::int32_t> TryParseInt(std::string_view text) noexcept;

    // The float of `s`; `d` for none or an empty text. Otherwise on failure: warning "Float parsing failed:
    // {0}" and `d`, except that a NaN default gives 0.
    static float ParseF(std::optional<std::string_view> s, float d, Logging::ILogger* log);
    // The integer of `s`; `d` for none or an empty text; on failure warning "Int parsing failed: {0}" and `d`.
    static std::int32_t ParseI(std::optional<std::string_view> s, std::int32_t d, Logging::ILogger* log);
    // "yes", "y", "true", "1" (any case, surrounding blanks) are true; "no", "n", "false", "0" false; another
    // integer is false; anything else gives `d` with the warning "bool parsing failed: {0}". None or an empty
    // text gives `d`.
    static bool ParseB(std::optional<std::string_view> s, bool d, Logging::ILogger* log);
    // A 64-bit integer, also written with zero decimals or an exponent ("2.0", "1e3"; not "2.5"). `r` is the
    // value, or `d` on failure.
    static bool TryParseLong(std::optional<std::string_view> s, std::int64_t& r, std::int64_t d) noexcept;
    // Exactly "yes", "1", "on", "true" or "y" in any case (not trimmed).
    static bool IsTrue(std::optional<std::string_view> s);
    // "key: value" split at its first colon, both parts stripped. Without a colon (or for an empty text):
    // warning "SplitParam - param is invalid given: {0}" and two empty texts. A text with only one non-empty
    // part (no value) fails with FormatException.
    static std::pair<std::string, std::string> SplitParam(std::optional<std::string_view> p, Logging::ILogger* log);
    // The keyed arguments, each stripped and split: the first value of a repeated key counts; keys are
    // case-sensitive.
    static Params Getparams(std::span<const std::string_view> args, Logging::ILogger* log);
    // (flip x, flip y): both false unless the word holds "flip" (any case); then "x" and "y" in it.
    static std::pair<bool, bool> ParseFlipString(std::string_view f);
    // A SKU by member name in any case ("coins"), or by the number of a member.
    static std::optional<Tillora::SkuId> ParseSkuId(std::string_view text);
    // The integer part of a float, saturated to 32 bits; 0 for NaN.
    static std::int32_t Whole(float n) noexcept;
};

} // namespace Corvella::Story
