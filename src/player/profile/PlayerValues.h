#pragma once

// Text forms of the profile's variables, shared by the record's accessors and its save reader and writer.

#include "framework/json/JsonText.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

namespace Corvella::Tillora::PlayerValues {

// The number a whole text spells, or none (an empty text, or one that is not a number as a whole).
template <typename T> std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    if (text.empty()) {
        return std::nullopt;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The text of a variable's value: a JSON string by its value, any other JSON value by its text form; null
// for none.
inline std::optional<std::string> VariableText(const Json::JsonValue& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

} // namespace Corvella::Tillora::PlayerValues
