// What a press on the event button's "Collect" pays before any popup shows: every waiting milestone at once (its SKU
// reward and album copies), each reward entry's duplicates to the wild cards, the event's state stored; a second
// press finds nothing to pay.

#include "challenges/collections/CollectionsTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

TEST(CollectionEventRewardsCollect, EveryWaitingMilestoneIsPaidOnceBeforeThePopups) {
    CollectionsWorld world;
    // Items 1 and 6 are in the album: the third milestone's copies of them are duplicates.
    world.player->Features().SetValue("Collections", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1,6,3]}]})");
    world.Start();
    const std::int64_t coins = world.Amount(SkuId::Coins);
    world.Event()->AddItemsCounted(8, {}, world.MakeFunnel());
    ASSERT_TRUE(world.Event()->CanCollectReward());

    std::vector<CollectionEventsReward> rewards;
    ASSERT_TRUE(world.helper->CollectEventRewards(*world.Event(), world.MakeFunnel(), rewards));
    EXPECT_EQ(rewards.size(), 3u) << "three milestones in a row";
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 150);
    EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), 1) << "the third milestone's wild card";
    EXPECT_EQ(world.Collection(1)->FindItem(2)->CollectedCount(), 1);
    // Duplicates: item 1 twice (the first and third milestones), item 6 twice (golden): 2 × 10 + 2 × 50.
    EXPECT_EQ(world.Cards()->CollectedCurrency(), 120);
    EXPECT_FALSE(world.Event()->CanCollectReward());
    EXPECT_NE(world.Stored(*world.events).find(R"("mci")"), std::string::npos) << "the collected flags stored";

    rewards.clear();
    EXPECT_FALSE(world.helper->CollectEventRewards(*world.Event(), world.MakeFunnel(), rewards));
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 150) << "paid once";
}

} // namespace
} // namespace Corvella::Tillora::Testing
