// The event button's "Collect" step: the milestones that wait and, when their copies complete the event's
// collection, its reward, all in one change of the player record; an incomplete collection keeps its reward; with
// nothing waiting nothing is paid.

#include "challenges/collections/views/CollectionEventRewardsStep.h"

#include "challenges/collections/CollectionsTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Testing {
namespace {

TEST(CollectionEventRewardsStep, TheCompletedCollectionsRewardIsPaidWithTheMilestonesInOneChange) {
    struct Case {
        const char* name;
        const char* album;
        std::int32_t eventItems;
        bool collected;
        std::int64_t coinsGained;
        bool completed;
    };
    // The first milestone (3 items) pays 50 coins and one copy each of items 1 and 2; "Garden" pays 300 coins.
    for (const auto& c : {Case{"the milestone completes the collection", "[3,2,4,2,5,3,6,3]", 3, true, 350, true},
                          Case{"the collection stays incomplete", "[3,2]", 3, true, 50, false},
                          Case{"nothing waits", "[3,2,4,2,5,3,6,3]", 2, false, 0, false}}) {
        CollectionsWorld world;
        world.player->Features().SetValue("Collections",
                                          std::string(R"({"cs":[{"cid":1,"tsa":1709000000,"ic":)") + c.album + "}]}");
        world.Start();
        world.Event()->AddItemsCounted(c.eventItems, {}, world.MakeFunnel());
        const std::int64_t coins = world.Amount(SkuId::Coins);
        int changed = 0;
        EventSubscription changes = world.player->Changed().Subscribe([&] { ++changed; });

        CollectedEventRewards collected;
        EXPECT_EQ(CollectionEventRewardsStep::Collect(*world.helper, world.player.get(), *world.Event(),
                                                      world.MakeFunnel("CollectionEventLobbyButton"), collected),
                  c.collected)
            << c.name;
        EXPECT_EQ(world.Amount(SkuId::Coins), coins + c.coinsGained) << c.name;
        // What is paid reaches the record as one change (the step's held change may close without a payment).
        EXPECT_EQ(changed, 1) << c.name;
        EXPECT_EQ(collected.CompletedCollection != nullptr, c.completed) << c.name;
        EXPECT_EQ(world.Collection(1)->IsRewardCollected(), c.completed) << c.name;
        if (c.completed) {
            ASSERT_NE(collected.CollectionReward, nullptr) << c.name;
            EXPECT_EQ(collected.CollectionReward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 300);
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
