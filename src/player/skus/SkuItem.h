#pragma once

// One amount of one stock-keeping unit (SKU): a 16-bit id (0 = no SKU), a signed 64-bit amount and the
// flags the item itself was made with. The amount is a count, a duration in minutes (timer SKUs) or a
// distinguishing value (unique SKUs); -1 means infinite and -2 undefined. A plain value, copied by value.
// Items read back from a bundle carry no flags.

#include "player/skus/SkuFlags.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

// The duration type of timer SKUs; Max() stands for an infinite duration.
using SkuDuration = std::chrono::nanoseconds;

// The text standing for an infinite amount in SKU texts.
inline constexpr std::string_view SkuInfinitySymbol = "\xE2\x88\x9E"; // U+221E

struct SkuItem {
    static constexpr std::int64_t InfiniteAmount = -1;
    static constexpr std::int64_t UndefinedAmount = -2;
    // The smallest amount that a non-unique SKU accepts in a bundle.
    static constexpr std::int64_t MinAmount = -2;

    std::uint16_t Sku = 0;
    std::int64_t Amount = 0;
    SkuFlags Flags = SkuFlags::None;

    constexpr SkuItem() noexcept = default;
    constexpr explicit SkuItem(std::uint16_t sku) noexcept : Sku(sku) {}
    constexpr SkuItem(std::uint16_t sku, std::int64_t amount) noexcept : Sku(sku), Amount(amount) {}
    constexpr SkuItem(std::uint16_t sku, std::int64_t amount, SkuFlags flags) noexcept
        : Sku(sku), Amount(amount), Flags(flags) {}

    constexpr bool IsNull() const noexcept { return Sku == 0; }
    constexpr bool IsInfinity() const noexcept { return Amount == InfiniteAmount; }
    constexpr bool IsUndefined() const noexcept { return Amount == UndefinedAmount; }

    // The amount narrowed to 32 bits (low bits kept) when the flags are 0 or say Countable; otherwise 0.
    constexpr std::int32_t Count() const noexcept {
        return Flags == SkuFlags::None || HasFlag(Flags, SkuFlags::Countable) ? static_cast<std::int32_t>(Amount) : 0;
    }
    // GetTimer(Amount) when the flags are 0 or say Timer; otherwise zero.
    SkuDuration Timer() const;
    // GetTimer(Amount) whatever the flags.
    SkuDuration GetTimer() const { return GetTimer(Amount); }
    // 0 or more: that many minutes; -1: the largest duration; any other negative amount: zero. More minutes
    // than a duration holds fail with OverflowException.
    static SkuDuration GetTimer(std::int64_t amount);

    // A copy with the same id and flags and the new amount.
    constexpr SkuItem WithAmount(std::int64_t amount) const noexcept { return SkuItem(Sku, amount, Flags); }

    // Equal when id and amount are equal; flags are not compared.
    friend constexpr bool operator==(const SkuItem& a, const SkuItem& b) noexcept {
        return a.Sku == b.Sku && a.Amount == b.Amount;
    }
    std::size_t GetHashCode() const noexcept;
    // Orders by id only: negative, 0 or positive.
    constexpr int CompareTo(const SkuItem& other) const noexcept {
        return Sku < other.Sku ? -1 : (Sku > other.Sku ? 1 : 0);
    }

    // "{Sku_<id>=<amount>}": "?" for -2, the infinity symbol for -1, otherwise the decimal amount followed by
    // "m" when the flags say Timer.
    std::string ToString() const;
};

} // namespace Corvella::Tillora

template <> struct std::hash<Corvella::Tillora::SkuItem> {
    std::size_t operator()(const Corvella::Tillora::SkuItem& item) const noexcept { return item.GetHashCode(); }
};
