/*
 * Generates, for one scoped enumeration, the bitwise operators the language does not give it, plus
 * a test for set bits. The binary operators and the complement work on the underlying integer and
 * cast back. The compound assignments and HasFlag are built on them, so they have to come later in
 * the expansion. Everything is constexpr, so results can be used in constant expressions and the
 * expansion can sit in a header included by several source files.
 */
#pragma once

// Bitwise operators and HasFlag for a flag enumeration (an enum class whose values are bit masks):
//
//     enum class SkuFlags : std::uint16_t { None = 0, Countable = 1, Timer = 2 };
//     CORVELLA_FLAG_OPERATORS(SkuFlags)
//
//     if (HasFlag(flags, SkuFlags::Timer)) { ... }
//
// Written once here so that every flag enumeration of the code base reads the same.

#include <type_traits>

// Expand it at namespace scope, in the enumeration's own namespace, so that argument-dependent
// lookup finds the functions from elsewhere. A narrow type such as std::uint16_t is promoted to
// int by the operators, and the outer cast to U restores its width: ~Timer is -3 as an int and
// 0xFFFD as U, so 3 & ~Timer leaves 1. HasFlag compares with the flag, not with zero, so value 1
// does not have flag 3. Comments inside need the block form, since a line comment would swallow
// the lines joined after it.
#define CORVELLA_FLAG_OPERATORS(Enum)                                                                                  \
    [[maybe_unused]] constexpr Enum operator|(Enum a, Enum b) noexcept {                                               \
        using U = std::underlying_type_t<Enum>;                                                                        \
        return static_cast<Enum>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b)));                               \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator&(Enum a, Enum b) noexcept {                                               \
        using U = std::underlying_type_t<Enum>;                                                                        \
        return static_cast<Enum>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b)));                               \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator^(Enum a, Enum b) noexcept {                                               \
        using U = std::underlying_type_t<Enum>;                                                                        \
        return static_cast<Enum>(static_cast<U>(static_cast<U>(a) ^ static_cast<U>(b)));                               \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum operator~(Enum a) noexcept {                                                       \
        using U = std::underlying_type_t<Enum>;                                                                        \
        return static_cast<Enum>(static_cast<U>(~static_cast<U>(a)));                                                  \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator|=(Enum& a, Enum b) noexcept {                                            \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    [[maybe_unused]] constexpr Enum& operator&=(Enum& a, Enum b) noexcept {                                            \
        return a = a & b;                                                                                              \
    }                                                                                                                  \
    /* True when every bit of `flag` is set in `value` (always true for a flag of 0). */                               \
    [[maybe_unused]] constexpr bool HasFlag(Enum value, Enum flag) noexcept {                                          \
        return (value & flag) == flag;                                                                                 \
    }
