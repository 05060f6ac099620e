/*
 * Plays reward flights of one, two, three and five items at 60 frames a second and listens to two
 * signals, the coin counter's refresh and the reward's collection. Input has to stay blocked until
 * the collection, which may come only when the count of landed items equals the count in the
 * bundle.
 */
#include "events/saga/screens/SagaRewardFlight.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Tillora {
namespace {

TEST(SagaRewardFlightTest, TheRewardIsCollectedOnceAfterTheLastFlightLandedWhateverTheNumberOfItems) {
    for (const std::size_t count : {1u, 2u, 3u, 5u}) {
        SkuBundle bundle;
        for (std::size_t i = 0; i < count; ++i) {
            // Coins first, then other items of distinct SKUs.
            bundle.Add(SkuItem(static_cast<std::uint16_t>(i == 0 ? SkuId::Coins : static_cast<SkuId>(10 + i)), 10));
        }
        SagaRewardFlight flight(0.8F);
        std::vector<std::int32_t> collected;
        std::vector<std::int64_t> coins;
        auto onCollected = flight.RewardCollected().Subscribe([&](std::int32_t id) {
            EXPECT_EQ(flight.ItemsLanded(), static_cast<std::int32_t>(count)) << "collected before every landing";
            collected.push_back(id);
        });
        auto onCoins = flight.RefreshCoinsCounter().Subscribe([&](std::int64_t amount) { coins.push_back(amount); });
        flight.Start(7, bundle);
        // The loop ends at the collection or after 600 frames, ten seconds of flight, so a signal
        // that never comes fails the checks below instead of hanging the test.
        for (int frame = 0; frame < 600 && collected.empty(); ++frame) {
            EXPECT_TRUE(flight.InputBlocked()) << count;
            flight.Advance(1.0F / 60);
        }
        EXPECT_EQ(collected, (std::vector<std::int32_t>{7})) << count;
        EXPECT_EQ(coins, (std::vector<std::int64_t>{10})) << count;
        EXPECT_FALSE(flight.InputBlocked()) << count;
        // Five more seconds after the end must not raise the collection a second time.
        flight.Advance(5);
        EXPECT_EQ(collected.size(), 1u) << count;
    }
}

} // namespace
} // namespace Corvella::Tillora
