#pragma once

// The text writer of both flavours: a value is written straight to compact JSON text, walking the same field
// tables as the value mapping (JsonCodec.h), with no JSON value tree in between. The text is byte for byte
// what writing the value tree gives (JsonText::Write of Detail::WriteValue): members in table order, numbers
// in the same shortest forms, the same escapes. Where the tree writer would refuse the value (text that is
// not well-formed UTF-8) or could give other bytes (a record whose table names one key twice), the value is
// written through the tree instead, so that its error or its text stays exactly the tree writer's.

#include "framework/json/JsonCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Corvella::Json::Detail {

// Raised inside the text writer when the value must be written through the tree; never leaves TryAppendText.
struct TreeWriteNeeded {};

// A JSON string of the text; TreeWriteNeeded for text that is not well-formed UTF-8.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonInteger(std::string& out, std::int64_t value);
void AppendJsonInteger(std::string& out, std::uint64_t value);
// null for NaN and infinities.
void AppendJsonDouble(std::string& out, double value);
// A value of the tree as its compact text; TreeWriteNeeded when the tree writer refuses it.
void AppendJsonValue(std::string& out, const JsonValue& value);

// Whether no two fields of the record's table share a JSON key.
template <JsonRecord T> constexpr bool HasDistinctKeys() {
    return std::apply(
        [](const auto&... fields) {
            const std::array<std::string_view, sizeof...(fields)> keys{fields.key...};
            for (std::size_t i = 0; i < keys.size(); ++i) {
                for (std::size_t j = i + 1; j < keys.size(); ++j) {
                    if (keys[i] == keys[j]) {
                        return false;
                    }
                }
            }
            return true;
        },
        FieldsOf<T>());
}

// `"key":` for each field of the record, made once.
template <JsonRecord T> const auto& MemberPrefixes() {
    static const auto prefixes = std::apply(
        [](const auto&... fields) {
            [[maybe_unused]] const auto prefix = [](std::string_view key) {
                std::string text;
                AppendJsonString(text, key);
                text += ':';
                return text;
            };
            return std::array<std::string, sizeof...(fields)>{prefix(fields.key)...};
        },
        FieldsOf<T>());
    return prefixes;
}

template <typename K> void AppendJsonKey(std::string& out, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        AppendJsonString(out, key);
    } else if constexpr (std::is_enum_v<K>) {
        AppendJsonKey(out, static_cast<std::underlying_type_t<K>>(key));
    } else {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof(digits), key).ptr;
        out += '"';
        out.append(digits, end);
        out += '"';
    }
}

template <typename T> void AppendText(std::string& out, const T& value);

template <JsonRecord T, std::size_t... I>
void AppendRecord(std::string& out, const T& value, std::index_sequence<I...>) {
    [[maybe_unused]] static constexpr auto fields = FieldsOf<T>();
    const auto& prefixes = MemberPrefixes<T>();
    out += '{';
    (
        [&] {
            if constexpr (I > 0) {
                out += ',';
            }
            out += prefixes[I];
            AppendText(out, value.*(std::get<I>(fields).member));
        }(),
        ...);
    out += '}';
}

template <typename T> void AppendText(std::string& out, const T& value) {
    if constexpr (HasConverter<T>) {
        AppendJsonValue(out, Converter<T>::Write(value));
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        AppendJsonValue(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        AppendText(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            AppendJsonInteger(out, static_cast<std::int64_t>(value));
        } else {
            AppendJsonInteger(out, static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) {
            out += "null";
        } else {
            AppendJsonDouble(out, ShortestAsDouble(value));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendJsonDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendJsonString(out, value);
    } else if constexpr (std::is_same_v<T, UnixSeconds>) {
        AppendJsonInteger(out, static_cast<std::int64_t>(value.Seconds()));
    } else if constexpr (IsOptional<T>::value || IsSmartPointer<T>::value) {
        if (!value) {
            out += "null";
        } else {
            AppendText(out, *value);
        }
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            AppendText(out, static_cast<const typename T::value_type&>(item));
        }
        out += ']';
    } else if constexpr (IsMap<T>::value) {
        static_assert(MapKey<typename T::key_type>, "JSON map keys must be strings, integers or enumerations");
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            AppendJsonKey(out, key);
            out += ':';
            AppendText(out, item);
        }
        out += '}';
    } else if constexpr (JsonRecord<T>) {
        if constexpr (!HasDistinctKeys<T>()) {
            // The tree keeps one member per key, where the first one stood, with the last value.
            throw TreeWriteNeeded{};
        } else {
            AppendRecord(out, value, std::make_index_sequence<std::tuple_size_v<decltype(FieldsOf<T>())>>{});
        }
    } else {
        static_assert(sizeof(T) == 0, "This type has no JSON mapping: give it a field table or a Converter");
    }
}

// Appends the value's text to `out`; false (and `out` as it was) when it must be written through the tree.
template <typename T> bool TryAppendText(std::string& out, const T& value) {
    const std::size_t mark = out.size();
    try {
        AppendText(out, value);
        return true;
    } catch (const TreeWriteNeeded&) {
        out.resize(mark);
        return false;
    }
}

// The compact text of the value, as JsonText::Write(WriteValue(value)) gives it.
template <typename T> std::string ToText(const T& value) {
    std::string out;
    if (!TryAppendText(out, value)) {
        return JsonText::Write(WriteValue(value));
    }
    return out;
}

} // namespace Corvella::Json::Detail
