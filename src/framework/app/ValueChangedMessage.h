/*
 * Holds a new value together with the one it replaced and renders both as text, choosing the
 * conversion from the value's type at compile time.
 */
#pragma once

// A message that reports a value that changed; subclasses name the value ("PlayerLevelChangedMessage").
// Text form: "<class>(<previous> -> <new>)".

#include "framework/app/Message.h"
#include "framework/common/Disposable.h"

#include <fmt/format.h>

#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Corvella {

namespace detail {

// The first matching branch wins. A type with no match must be formattable by fmt, or the
// instantiation does not compile. An enum without ToString shows its number: an int-based
// enumerator equal to 2 gives "2".
template <typename T> std::string MessageValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(value);
    } else if constexpr (requires {
                             { value.ToString() } -> std::convertible_to<std::string>;
                         }) {
        return value.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else {
        return fmt::format("{}", value);
    }
}

} // namespace detail

template <typename T> class ValueChangedMessage : public Message {
public:
    // The new value comes first here but last in the text: (5, 4) prints as "(4 -> 5)".
    ValueChangedMessage(T value, T prevValue) : value_(std::move(value)), prevValue_(std::move(prevValue)) {}
    ValueChangedMessage(T value, T prevValue, std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), value_(std::move(value)), prevValue_(std::move(prevValue)) {}

    const T& Value() const noexcept { return value_; }
    const T& PrevValue() const noexcept { return prevValue_; }

    std::string ToString() const override {
        // typeid(*this) yields the dynamic type, so a subclass appears under its own name without
        // overriding ToString.
        return ShortTypeName(typeid(*this).name()) + "(" + detail::MessageValueText(prevValue_) + " -> " +
               detail::MessageValueText(value_) + ")";
    }

private:
    T value_;
    T prevValue_;
};

} // namespace Corvella
