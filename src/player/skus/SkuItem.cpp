/*
 * Turns a SKU amount into a duration, a hash value or a readable text, dealing with the special
 * negative amounts before the amount is used as a number.
 */
#include "player/skus/SkuItem.h"

#include "framework/core/Exceptions.h"

#include <functional>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr std::int64_t NanosecondsPerMinute = std::int64_t{60} * 1'000'000'000;

} // namespace

SkuDuration SkuItem::Timer() const {
    return Flags == SkuFlags::None || HasFlag(Flags, SkuFlags::Timer) ? GetTimer(Amount) : SkuDuration::zero();
}

SkuDuration SkuItem::GetTimer(std::int64_t amount) {
    if (amount == InfiniteAmount) {
        return SkuDuration::max();
    }
    if (amount < 0) {
        return SkuDuration::zero();
    }
    // The check comes before the conversion, because minutes turn into 64-bit nanoseconds without
    // any overflow test of their own. The largest accepted amount is 153722867 minutes, about 292
    // years.
    if (amount > std::numeric_limits<SkuDuration::rep>::max() / NanosecondsPerMinute) {
        throw OverflowException("TimeSpan overflowed because the duration is too long.");
    }
    return std::chrono::minutes(amount);
}

// Flags stay out of the hash because equality ignores them: two equal items must hash alike.
std::size_t SkuItem::GetHashCode() const noexcept {
    const std::size_t h1 = std::hash<std::uint16_t>{}(Sku);
    const std::size_t h2 = std::hash<std::int64_t>{}(Amount);
    return h1 ^ (h2 + 0x9e3779b97f4a7c15ULL + (h1 << 6) + (h1 >> 2));
}

std::string SkuItem::ToString() const {
    std::string text = "{Sku_" + std::to_string(Sku) + "=";
    if (Amount == UndefinedAmount) {
        text += '?';
    } else if (Amount == InfiniteAmount) {
        text += SkuInfinitySymbol;
    } else {
        text += std::to_string(Amount);
        if (HasFlag(Flags, SkuFlags::Timer)) {
            text += 'm';
        }
    }
    text += '}';
    return text;
}

} // namespace Corvella::Tillora
