#pragma once

// The mapping between C++ values and JSON values that both flavours share.
//
// Supported types: bool; every integer type (range-checked when read; a floating-point number with no fraction
// is accepted); float and double (written in the shortest form that reads back to the same value; non-finite
// values as null); std::string (UTF-8); enumerations (as their underlying numbers); UnixSeconds (as an integer);
// std::optional<T>, std::unique_ptr<T>, std::shared_ptr<T> (null when absent); std::vector<T> (array);
// OrderedMap<K, T, ...> and std::map<K, T> with string, integer or enumeration keys (object; numeric keys as
// decimal text); records with a field table (JsonFields.h); JsonValue (copied as it is); and any type with a
// Converter<T> specialisation.
//
// Reading rules common to both flavours: members missing from the text keep their values; members the record
// lacks are ignored; a value of the wrong JSON type fails with FormatException naming the member's path
// ("level.words[2].x"). Null keeps the current value of strings, arrays, maps and records, and resets
// optionals and pointers. Null for bool, numbers, enumerations and UnixSeconds depends on the flavour
// (ReadOptions::nullKeepsValues).

#include "framework/core/Exceptions.h"
#include "framework/core/NumericRange.h"
#include "framework/core/OrderedMap.h"
#include "framework/json/JsonFields.h"
#include "framework/json/JsonText.h"
#include "framework/json/UnixSeconds.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvella::Json {

struct ReadOptions {
    // True: null for bool, a number, an enumeration or a time keeps the current value (as if missing).
    // False: it is a type error.
    bool nullKeepsValues = false;
};

// Extension point: specialise with
//   static JsonValue Write(const T& value);
//   static void Read(const JsonValue& json, T& value, const ReadOptions& options);  // throw JsonReadError
template <typename T> struct Converter;

// A reading failure below the top level; the flavours turn it into FormatException with the full path.
struct JsonReadError {
    std::string path; // ".level.words[2].x"; empty for the value itself
    std::string message;
};

namespace Detail {

template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T> struct IsSmartPointer : std::false_type {};
template <typename T, typename D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <typename T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};

template <typename T> struct IsMap : std::false_type {};
template <typename K, typename V, typename C, typename A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <typename K, typename V, typename H, typename E> struct IsMap<OrderedMap<K, V, H, E>> : std::true_type {};

template <typename T>
concept HasConverter = requires(const T& value, const JsonValue& json, T& target, const ReadOptions& options) {
    { Converter<T>::Write(value) } -> std::convertible_to<JsonValue>;
    Converter<T>::Read(json, target, options);
};

template <typename T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename K>
concept MapKey = std::is_same_v<K, std::string> || Integer<K> || std::is_enum_v<K>;

// The errors and the float writing below are compiled once, in JsonCodec.cpp: as inline functions they made
// every file that includes this header instantiate the JSON writer (dump) whether it wrote JSON or not.
[[noreturn]] void TypeError(const char* expected, const JsonValue& json);
[[noreturn]] void RangeError(const char* typeName, const JsonValue& json);
// A number with a fraction where an integer was expected.
[[noreturn]] void NotAnInteger(const char* typeName, const JsonValue& json);

template <Integer T> constexpr const char* IntegerName() {
    if constexpr (std::is_signed_v<T>) {
        return sizeof(T) == 1   ? "an 8-bit integer"
               : sizeof(T) == 2 ? "a 16-bit integer"
               : sizeof(T) == 4 ? "a 32-bit integer"
                                : "a 64-bit integer";
    } else {
        return sizeof(T) == 1   ? "an unsigned 8-bit integer"
               : sizeof(T) == 2 ? "an unsigned 16-bit integer"
               : sizeof(T) == 4 ? "an unsigned 32-bit integer"
                                : "an unsigned 64-bit integer";
    }
}

template <Integer T> T ReadInteger(const JsonValue& json) {
    using Limits = std::numeric_limits<T>;
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(Limits::max())) {
            RangeError(IntegerName<T>(), json);
        }
        return static_cast<T>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (value < 0 || static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max())) {
                RangeError(IntegerName<T>(), json);
            }
        } else {
            if (value < static_cast<std::int64_t>(Limits::min()) || value > static_cast<std::int64_t>(Limits::max())) {
                RangeError(IntegerName<T>(), json);
            }
        }
        return static_cast<T>(value);
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value) {
            NotAnInteger(IntegerName<T>(), json);
        }
        // Limits::max() + 1 is a power of two, so it converts to double exactly.
        const double upper = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
        if (value < static_cast<double>(Limits::min()) || value >= upper) {
            RangeError(IntegerName<T>(), json);
        }
        return static_cast<T>(value);
    }
    TypeError(IntegerName<T>(), json);
}

// A finite float as the double of its shortest decimal form, so that 0.1f is written as 0.1 and reads back as
// 0.1f.
double ShortestAsDouble(float value);

// Null for a non-finite value; otherwise the shortest decimal form of the float (ShortestAsDouble).
JsonValue WriteFloat(float value);

template <typename K> std::string WriteKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <typename K> K ReadKey(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        return static_cast<K>(ReadKey<std::underlying_type_t<K>>(text));
    } else {
        K value{};
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
            throw JsonReadError{{}, "the key \"" + text + "\" is not " + IntegerName<K>()};
        }
        return value;
    }
}

template <typename T> JsonValue WriteValue(const T& value);
template <typename T> void ReadValue(const JsonValue& json, T& value, const ReadOptions& options);

template <typename Fn> void WithPathSegment(const std::string& segment, Fn&& fn) {
    try {
        fn();
    } catch (JsonReadError& error) {
        error.path.insert(0, segment);
        throw;
    }
}

inline std::string MemberSegment(std::string_view key) {
    return "." + std::string(key);
}
inline std::string IndexSegment(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

template <typename T> JsonValue WriteValue(const T& value) {
    if constexpr (HasConverter<T>) {
        return Converter<T>::Write(value);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return WriteValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<std::int64_t>(value);
        } else {
            return static_cast<std::uint64_t>(value);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return WriteFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            return nullptr;
        }
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, UnixSeconds>) {
        return value.Seconds();
    } else if constexpr (IsOptional<T>::value || IsSmartPointer<T>::value) {
        if (!value) {
            return nullptr;
        }
        return WriteValue(*value);
    } else if constexpr (IsVector<T>::value) {
        JsonValue array = JsonValue::array();
        for (const auto& item : value) {
            array.push_back(WriteValue(static_cast<const typename T::value_type&>(item)));
        }
        return array;
    } else if constexpr (IsMap<T>::value) {
        static_assert(MapKey<typename T::key_type>, "JSON map keys must be strings, integers or enumerations");
        JsonValue object = JsonValue::object();
        for (const auto& [key, item] : value) {
            object[WriteKey(key)] = WriteValue(item);
        }
        return object;
    } else if constexpr (JsonRecord<T>) {
        JsonValue object = JsonValue::object();
        std::apply(
            [&](const auto&... fields) {
                ((object[std::string(fields.key)] = WriteValue(value.*(fields.member))), ...);
            },
            FieldsOf<T>());
        return object;
    } else {
        static_assert(sizeof(T) == 0, "This type has no JSON mapping: give it a field table or a Converter");
    }
}

template <typename T> void ReadValue(const JsonValue& json, T& value, const ReadOptions& options) {
    if constexpr (HasConverter<T>) {
        Converter<T>::Read(json, value, options);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        value = json;
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                         std::is_same_v<T, UnixSeconds>) {
        if (json.is_null() && options.nullKeepsValues) {
            return;
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) {
                TypeError("a boolean", json);
            }
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            ReadValue(json, number, options);
            value = static_cast<T>(number);
        } else if constexpr (Integer<T>) {
            value = ReadInteger<T>(json);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number()) {
                TypeError("a number", json);
            }
            const double number = json.get<double>();
            if constexpr (std::is_same_v<T, float>) {
                // Judged against the float rounding boundary, not the largest float: the shortest text of the
                // largest float (3.4028235e+38, as the writer writes it) lies above it and rounds to it.
                if (std::isfinite(number) && !NumericRange::FitsInFloat(number)) {
                    RangeError("a 32-bit floating-point number", json);
                }
            }
            value = static_cast<T>(number);
        } else {
            value = UnixSeconds::FromSeconds(ReadInteger<std::int64_t>(json));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_null()) {
            return;
        }
        if (!json.is_string()) {
            TypeError("a string", json);
        }
        value = json.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        typename T::value_type item{};
        ReadValue(json, item, options);
        value = std::move(item);
    } else if constexpr (IsSmartPointer<T>::value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        using Element = typename T::element_type;
        auto item = std::make_unique<Element>();
        ReadValue(json, *item, options);
        value = std::move(item);
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) {
            return;
        }
        if (!json.is_array()) {
            TypeError("an array", json);
        }
        T items;
        items.reserve(json.size());
        std::size_t index = 0;
        for (const auto& element : json) {
            typename T::value_type item{};
            WithPathSegment(IndexSegment(index), [&] { ReadValue(element, item, options); });
            items.push_back(std::move(item));
            ++index;
        }
        value = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        using Key = typename T::key_type;
        static_assert(MapKey<Key>, "JSON map keys must be strings, integers or enumerations");
        if (json.is_null()) {
            return;
        }
        if (!json.is_object()) {
            TypeError("an object", json);
        }
        value.clear();
        for (auto member = json.begin(); member != json.end(); ++member) {
            const std::string& text = member.key();
            const JsonValue& element = member.value();
            WithPathSegment(MemberSegment(text), [&] {
                typename T::mapped_type item{};
                ReadValue(element, item, options);
                value.insert_or_assign(ReadKey<Key>(text), std::move(item));
            });
        }
    } else if constexpr (JsonRecord<T>) {
        if (json.is_null()) {
            return;
        }
        if (!json.is_object()) {
            TypeError("an object", json);
        }
        std::apply(
            [&](const auto&... fields) {
                (
                    [&](const auto& field) {
                        const auto member = json.find(field.key);
                        if (member != json.end()) {
                            WithPathSegment(MemberSegment(field.key),
                                            [&] { ReadValue(*member, value.*(field.member), options); });
                        }
                    }(fields),
                    ...);
            },
            FieldsOf<T>());
    } else {
        static_assert(sizeof(T) == 0, "This type has no JSON mapping: give it a field table or a Converter");
    }
}

// The FormatException for a failure at the top of a read.
[[noreturn]] void ThrowFormat(const JsonReadError& error);

// Records read from JSON need a default constructor (T value{} says so when one is missing). No trait check
// here: clang 14 answers std::is_default_constructible as false, and keeps that answer, for a record nested in
// a class whose members have default initializers when it is first asked inside that class.
template <typename T> T FromValue(const JsonValue& json, const ReadOptions& options) {
    T value{};
    if (json.is_null()) {
        return value;
    }
    try {
        ReadValue(json, value, options);
    } catch (const JsonReadError& error) {
        ThrowFormat(error);
    }
    return value;
}

template <typename T> std::optional<T> FromValueOrNone(const JsonValue& json, const ReadOptions& options) {
    if (json.is_null()) {
        return std::nullopt;
    }
    return FromValue<T>(json, options);
}

template <typename T> void ReadInto(const JsonValue& json, T& value, const ReadOptions& options) {
    try {
        ReadValue(json, value, options);
    } catch (const JsonReadError& error) {
        ThrowFormat(error);
    }
}

} // namespace Detail

} // namespace Corvella::Json
