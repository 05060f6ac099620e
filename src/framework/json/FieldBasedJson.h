#pragma once

// The field-based JSON flavour: level-bank files, server answers, and the application's object serializer.
//
// - Reading: members are named as the record's fields; members missing from the text keep their defaults;
//   members the record lacks are ignored; null is treated like a missing member for every field type (only
//   optionals and pointers become empty). A value of the wrong JSON type fails with FormatException naming
//   the member ("Unable to read JSON member 'ws[0].row': expected a 32-bit integer but found string.").
//   Malformed text fails with FormatException carrying the parser's message.
// - Writing: every field, in table order, compact; absent values (empty optionals, null pointers) as null.
// - Lists at the top level: FromJson<std::vector<T>> and ToJson(std::vector<T>) read and write a plain JSON
//   array. ToJsonArray / FromJsonArray give and take the wrapped form {"array":[...]} used where a top-level
//   array has to travel as an object.

#include "framework/json/JsonCodec.h"
#include "framework/json/JsonTextWriter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Json::FieldBased {

inline constexpr ReadOptions Options{.nullKeepsValues = true};

template <typename T> JsonValue ToJsonValue(const T& value) {
    return Detail::WriteValue(value);
}

template <typename T> std::string ToJson(const T& value) {
    return Detail::ToText(value);
}

// The value read from an already parsed JSON value. JSON null gives a default T.
template <typename T> T FromJsonValue(const JsonValue& json) {
    return Detail::FromValue<T>(json, Options);
}

// The value read from text. The text "null" gives a default T.
template <typename T> T FromJson(std::string_view text) {
    return Detail::FromValue<T>(JsonText::Parse(text), Options);
}

// As FromJson, but the text "null" gives no value.
template <typename T> std::optional<T> FromJsonOrNone(std::string_view text) {
    return Detail::FromValueOrNone<T>(JsonText::Parse(text), Options);
}

// Reads the text's members into an existing value; members missing from the text keep their current values.
template <typename T> void PopulateFromJson(std::string_view text, T& value) {
    Detail::ReadInto(JsonText::Parse(text), value, Options);
}

// {"array":[...]} of the items.
template <typename T> std::string ToJsonArray(const std::vector<T>& items) {
    std::string text = "{\"array\":";
    if (Detail::TryAppendText(text, items)) {
        text += '}';
        return text;
    }
    JsonValue wrapper = JsonValue::object();
    wrapper["array"] = Detail::WriteValue(items);
    return JsonText::Write(wrapper);
}

// The items of a top-level JSON array text ("[...]"), read as the member "array" of a wrapping record; the text
// "null" gives no items. Any other top-level value fails with FormatException.
template <typename T> std::vector<T> FromJsonArray(std::string_view text) {
    const JsonValue json = JsonText::Parse(text);
    if (!json.is_null() && !json.is_array()) {
        throw FormatException(std::string("Unable to read JSON member 'array': expected an array but found ") +
                              json.type_name() + ".");
    }
    std::vector<T> items;
    try {
        Detail::WithPathSegment(".array", [&] { Detail::ReadValue(json, items, Options); });
    } catch (const JsonReadError& error) {
        Detail::ThrowFormat(error);
    }
    return items;
}

} // namespace Corvella::Json::FieldBased
