/*
 * Checks how SkuItem behaves as a value that joins a SKU id, a 64-bit amount and flags. The flags
 * decide whether the amount is read as a count, as minutes, as both or as neither, and two
 * negative amounts are reserved: -1 for infinite and -2 for undefined. The cases build their items
 * straight from constructor arguments and share no state.
 */
#include "player/skus/SkuItem.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <unordered_set>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

TEST(SkuItemTest, TextShowsUndefinedInfiniteAndTimerAmounts) {
    const struct {
        SkuItem item;
        std::string text;
    } cases[] = {
        {SkuItem(1, 250), "{Sku_1=250}"},
        {SkuItem(5, 30, SkuFlags::Timer), "{Sku_5=30m}"},
        {SkuItem(5, 30, SkuFlags::Countable), "{Sku_5=30}"},
        {SkuItem(1, SkuItem::UndefinedAmount), "{Sku_1=?}"},
        {SkuItem(1, SkuItem::InfiniteAmount, SkuFlags::Timer), "{Sku_1=" + std::string(SkuInfinitySymbol) + "}"},
        {SkuItem(7, -5), "{Sku_7=-5}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.ToString(), c.text);
    }
}

TEST(SkuItemTest, EqualityIgnoresFlagsAndOrderingIgnoresAmounts) {
    EXPECT_EQ(SkuItem(6, 3, SkuFlags::Countable), SkuItem(6, 3));
    EXPECT_NE(SkuItem(6, 3), SkuItem(6, 4));
    EXPECT_NE(SkuItem(6, 3), SkuItem(7, 3));
    EXPECT_EQ(SkuItem(6, 3).CompareTo(SkuItem(6, 900)), 0);
    // The amounts run against the ids here, 900 before 1, so a comparison that looked at amounts
    // would turn the sign around.
    EXPECT_LT(SkuItem(2, 900).CompareTo(SkuItem(6, 1)), 0);
    EXPECT_GT(SkuItem(9, 0).CompareTo(SkuItem(6, 1)), 0);

    const std::unordered_set<SkuItem> set{SkuItem(6, 3, SkuFlags::Timer)};
    EXPECT_TRUE(set.contains(SkuItem(6, 3)));
    EXPECT_FALSE(set.contains(SkuItem(6, 4)));
}

TEST(SkuItemTest, CountAndTimerReadTheAmountOnlyForTheirKind) {
    const struct {
        SkuFlags flags;
        std::int32_t count;
        SkuDuration timer;
    } cases[] = {
        {SkuFlags::None, 90, 90min},   {SkuFlags::Countable, 90, 0min},
        {SkuFlags::Timer, 0, 90min},   {SkuFlags::Countable | SkuFlags::Timer, 90, 90min},
        {SkuFlags::Currency, 0, 0min},
    };
    for (const auto& c : cases) {
        const SkuItem item(5, 90, c.flags);
        EXPECT_EQ(item.Count(), c.count) << static_cast<int>(c.flags);
        EXPECT_EQ(item.Timer(), c.timer) << static_cast<int>(c.flags);
        // The member GetTimer() does not look at the flags, so it gives 90 minutes even for
        // Countable, where Timer() gives zero.
        EXPECT_EQ(item.GetTimer(), 90min);
    }
}

TEST(SkuItemTest, CountKeepsTheLowThirtyTwoBits) {
    EXPECT_EQ(SkuItem(1, (std::int64_t{1} << 32) + 7).Count(), 7);
    // Bit 31 becomes the sign bit, so 2147483648 reads as -2147483648.
    EXPECT_EQ(SkuItem(1, std::int64_t{0x80000000}).Count(), INT32_MIN);
}

TEST(SkuItemTest, GetTimerMapsInfiniteAndNegativeAmounts) {
    EXPECT_EQ(SkuItem::GetTimer(-1), SkuDuration::max());
    EXPECT_EQ(SkuItem::GetTimer(-2), SkuDuration::zero());
    EXPECT_EQ(SkuItem::GetTimer(-7), SkuDuration::zero());
    EXPECT_EQ(SkuItem::GetTimer(0), SkuDuration::zero());
    EXPECT_EQ(SkuItem::GetTimer(90), 90min);
}

TEST(SkuItemTest, GetTimerOfMoreMinutesThanADurationHoldsOverflows) {
    EXPECT_THROW(SkuItem::GetTimer(INT64_MAX), OverflowException);
    // As seconds this amount would still fit into 64 bits, so the overflow comes from a duration
    // unit finer than a second.
    EXPECT_THROW(SkuItem(5, INT64_MAX / 60).Timer(), OverflowException);
}

TEST(SkuItemTest, WithAmountKeepsIdAndFlags) {
    const SkuItem item = SkuItem(5, 30, SkuFlags::Timer).WithAmount(-1);
    EXPECT_EQ(item.Sku, 5);
    EXPECT_EQ(item.Amount, -1);
    EXPECT_EQ(item.Flags, SkuFlags::Timer);
    EXPECT_TRUE(item.IsInfinity());
    EXPECT_TRUE(SkuItem(3, -2).IsUndefined());
    // Id 0 makes an item null even with an amount of 5.
    EXPECT_TRUE(SkuItem(0, 5).IsNull());
}

} // namespace
} // namespace Corvella::Tillora
