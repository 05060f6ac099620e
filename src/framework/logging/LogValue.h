#pragma once

// Values of log calls. A LogArg is a cheap, non-owning view of one argument of a log call, made only after
// the level test passed and valid only during the call. A LogValue owns its value and is what property maps
// keep beyond the call.
//
// Arguments may be: bool, any integer, float or double, text (std::string, std::string_view, const char*,
// char), std::chrono durations, std::exception_ptr, std::optional / std::shared_ptr / std::unique_ptr of a
// supported type (empty renders "(null)"), enumerations (their number, or ToString(e) found by lookup), and
// any type with a member ToString(), a free ToString(x), or a fmt formatter.

#include "framework/core/Exceptions.h"

#include <chrono>
#include <concepts>
#include <cstdint>
#include <exception>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Corvella::Logging {

// A value rendered by a callback into the output (exceptions, ToString() types, fmt-formattable types).
struct CustomArg {
    const void* Object = nullptr;
    void (*Append)(const void* object, std::string& out) = nullptr;
};

// Null (monostate), bool, signed, unsigned, real, text, time span, custom.
using LogArg = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string_view,
                            std::chrono::nanoseconds, CustomArg>;

// The owning counterpart of LogArg; custom values are kept as their text.
using LogValue =
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, std::chrono::nanoseconds>;

LogValue ToLogValue(const LogArg& arg);
LogArg ToLogArg(const LogValue& value) noexcept;

// Appends the value with an optional C#-style format ("N", "N0", "F3", "D4", "X", "G", "E2", "P1").
void AppendFormatted(std::string& out, const LogArg& arg, std::string_view format = {});
void AppendFormatted(std::string& out, const LogValue& value, std::string_view format = {});
std::string ToText(const LogValue& value);

namespace Detail {

template <typename T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsSmartPointer : std::false_type {};
template <typename T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T, typename D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <typename T> struct IsDuration : std::false_type {};
template <typename R, typename P> struct IsDuration<std::chrono::duration<R, P>> : std::true_type {};

void AppendException(const void* object, std::string& out);

} // namespace Detail

template <typename T> LogArg MakeLogArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return std::monostate{};
    } else if constexpr (std::is_same_v<U, bool>) {
        return value;
    } else if constexpr (std::is_same_v<U, char>) {
        return std::string_view(&value, 1);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        if (value == nullptr) {
            return std::monostate{};
        }
        return std::string_view(value);
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return std::string_view(value);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<U>) {
        return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        return static_cast<double>(value);
    } else if constexpr (Detail::IsDuration<U>::value) {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(value);
    } else if constexpr (std::is_same_v<U, std::exception_ptr>) {
        if (!value) {
            return std::monostate{};
        }
        return CustomArg{&value, &Detail::AppendException};
    } else if constexpr (Detail::IsOptional<U>::value) {
        if (!value.has_value()) {
            return std::monostate{};
        }
        return MakeLogArg(*value);
    } else if constexpr (Detail::IsSmartPointer<U>::value) {
        if (!value) {
            return std::monostate{};
        }
        return MakeLogArg(*value);
    } else if constexpr (Detail::HasMemberToString<U>) {
        return CustomArg{&value, [](const void* p, std::string& out) { out += static_cast<const U*>(p)->ToString(); }};
    } else if constexpr (Detail::HasFreeToString<U>) {
        return CustomArg{&value, [](const void* p, std::string& out) { out += ToString(*static_cast<const U*>(p)); }};
    } else if constexpr (std::is_enum_v<U>) {
        return MakeLogArg(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (fmt::is_formattable<U>::value) {
        return CustomArg{&value, [](const void* p, std::string& out) {
                             fmt::format_to(std::back_inserter(out), "{}", *static_cast<const U*>(p));
                         }};
    } else {
        static_assert(sizeof(U) == 0, "This type cannot be logged: give it a ToString() or a fmt formatter");
    }
}

} // namespace Corvella::Logging
