#pragma once

// The default-settings JSON flavour: saved games in progress and plugin states.
//
// - Writing: one member per field, named as the field, in declaration (table) order; absent values (empty
//   optionals, null pointers) written as null; enumerations and integers as numbers; times (UnixSeconds) as
//   integer seconds; compact, and byte-for-byte the same for the same value.
// - Reading: members missing from the text keep their defaults; unknown members are ignored; null resets
//   optionals and pointers and keeps strings, arrays, maps and records as they are; null for a bool, number,
//   enumeration or time is refused (a value the writer never produces), like any other wrong type, with
//   FormatException naming the member. Malformed text fails with FormatException carrying the parser's
//   message.

#include "framework/json/JsonCodec.h"
#include "framework/json/JsonTextWriter.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Json::DefaultSettings {

inline constexpr ReadOptions Options{.nullKeepsValues = false};

template <typename T> JsonValue ToJsonValue(const T& value) {
    return Detail::WriteValue(value);
}

template <typename T> std::string ToJson(const T& value) {
    return Detail::ToText(value);
}

// JSON null gives a default T.
template <typename T> T FromJsonValue(const JsonValue& json) {
    return Detail::FromValue<T>(json, Options);
}

// The text "null" gives a default T.
template <typename T> T FromJson(std::string_view text) {
    return Detail::FromValue<T>(JsonText::Parse(text), Options);
}

// As FromJson, but the text "null" gives no value.
template <typename T> std::optional<T> FromJsonOrNone(std::string_view text) {
    return Detail::FromValueOrNone<T>(JsonText::Parse(text), Options);
}

template <typename T> void PopulateFromJson(std::string_view text, T& value) {
    Detail::ReadInto(JsonText::Parse(text), value, Options);
}

} // namespace Corvella::Json::DefaultSettings
