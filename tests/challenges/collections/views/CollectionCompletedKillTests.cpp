// The event button's "Collect" when the first milestone completes the collection pays exactly once across a kill: a
// child restores the player from a real save file (coins and the three features' states, written at every change of
// the player record), collects the milestone (50 coins, the last copies of items 1 and 2) and with it "Garden"'s 300
// coins, and is killed at each step and at random moments. Every restart finds the file with all of it or none, and a
// press after the restart pays only what the file still owes.

#include "challenges/collections/views/CollectionEventRewardsStep.h"

#include "challenges/collections/CollectionsKillSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Save::Testing {
namespace {

class CollectionCompletedKillTest : public CollectionsKillTest {
protected:
    void PrepareFile() {
        PrepareFileWith([](Tillora::Testing::CollectionsWorld& world) {
            // Activated an hour ago with the first milestone's 3 items; the album lacks only items 1 and 2.
            const std::int64_t activated = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) - 3600;
            world.player->Features().SetValue("CollectionEvents",
                                              R"({"c":{"cid":1,"tsa":)" + std::to_string(activated) + R"(,"ic":3}})");
            world.player->Features().SetValue("Collections",
                                              R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[3,2,4,2,5,3,6,3]}]})");
        });
    }

    static bool StartAndCollect(Tillora::Testing::CollectionsWorld& world) {
        world.Start();
        EXPECT_NE(world.Event(), nullptr);
        if (world.Event() == nullptr) {
            return false;
        }
        CollectedEventRewards collected;
        CollectionEventRewardsStep::Collect(*world.helper, world.player.get(), *world.Event(),
                                            world.MakeFunnel("CollectionEventLobbyButton"), collected);
        return true;
    }

    void Restart(const Corvella::Testing::KillRound<CollectionsKillStep>& round,
                 const Corvella::Testing::KilledChild& died) {
        const std::string name = round.Describe();
        const CollectionsKillSaved saved = ReadTheFile();
        const bool collectedFlag = CollectionsKillHas(saved.album, R"("rc":true)");
        const bool paid = saved.coins == baseCoins + 350 && collectedFlag;
        const bool owed = saved.coins == baseCoins && !collectedFlag;
        EXPECT_TRUE(paid || owed) << "a part of the collect saved without the rest: " << name << " coins "
                                  << saved.coins << " album " << saved.album;
        if (!round.step && died.lastReport == 1) {
            EXPECT_TRUE(paid) << "a collect reported done was lost: " << name;
        }

        Tillora::Testing::CollectionsWorld world;
        RestoreCollectionsKillSaved(*world.player, manager->LoadSave("player"));
        StartAndCollect(world);
        EXPECT_EQ(world.Amount(SkuId::Coins), baseCoins + 350) << "paid once: " << name;
        ASSERT_NE(world.Collection(1), nullptr);
        EXPECT_TRUE(world.Collection(1)->IsRewardCollected()) << name;
    }
};

TEST_F(CollectionCompletedKillTest, KilledAtAnyMomentOfTheCollectTheCollectionIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {CollectionsKillStep::Granted, CollectionsKillStep::BeforeWrite, CollectionsKillStep::AfterWrite}, 20270103, 12,
        [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<CollectionsKillStep>& r, int fd) {
            GrantUntilKilled(r, fd, StartAndCollect);
        },
        [this](const Corvella::Testing::KillRound<CollectionsKillStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
