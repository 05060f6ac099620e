// Every grant of the collections is paid exactly once across a kill: a child process restores the player from a real
// save file (the coins, the wild cards and the three features' states, written by the save manager at every change
// of the player record, a stricter rhythm than the game's once a frame), makes one grant and is killed at each step
// of it and at random moments:
// - the start-up settlement of an expired event whose first milestone waits (50 coins, album items 1 and 2, the
//   event run afresh);
// - a complete collection's reward (300 coins and the collected flag);
// - the wild cards of 250 currency at a price of 100 (two wild cards, 50 currency left).
// Every restart finds either nothing paid and the grant still owed, or all of it together; a grant made again after
// the restart pays only what the file still owes.

#include "challenges/collections/CollectionsKillSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Save::Testing {
namespace {

// The grants the rounds make.
enum class CollectionsGrant { Settlement, CollectionReward, WildCards };

const char* GrantName(CollectionsGrant grant) {
    switch (grant) {
    case CollectionsGrant::Settlement:
        return "the start-up settlement";
    case CollectionsGrant::CollectionReward:
        return "a collection's reward";
    case CollectionsGrant::WildCards:
        return "the wild cards";
    }
    return "";
}

class CollectionsGrantKillTest : public CollectionsKillTest, public ::testing::WithParamInterface<CollectionsGrant> {
protected:
    // The file before every round: the grant owed and nothing of it paid.
    void PrepareFile() {
        PrepareFileWith([grant = GetParam()](Tillora::Testing::CollectionsWorld& world) {
            switch (grant) {
            case CollectionsGrant::Settlement: {
                // The event activated 8 days ago (it runs 7) with 4 items: its first milestone waits.
                const std::int64_t eightDaysAgo = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) - 8 * 86400;
                world.player->Features().SetValue(
                    "CollectionEvents", R"({"c":{"cid":1,"tsa":)" + std::to_string(eightDaysAgo) + R"(,"ic":4}})");
                break;
            }
            case CollectionsGrant::CollectionReward:
                world.player->Features().SetValue(
                    "Collections", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1,2,1,3,2,4,2,5,3,6,3]}]})");
                break;
            case CollectionsGrant::WildCards:
                world.player->Features().SetValue("CollectionsWildCards",
                                                  R"({"c":{"cid":1,"tsa":1709900000,"dc":250}})");
                break;
            }
        });
    }

    // One start of the game and the grant (the settlement is the start's own); whether it was made.
    static bool StartAndGrant(Tillora::Testing::CollectionsWorld& world) {
        world.Start();
        std::shared_ptr<const SkuBundle> reward;
        switch (GetParam()) {
        case CollectionsGrant::Settlement:
            return true;
        case CollectionsGrant::CollectionReward:
            return world.Collection(1) && world.Collection(1)->TryCollectReward(world.MakeFunnel(), reward);
        case CollectionsGrant::WildCards:
            return world.Cards() && world.Cards()->TryCollectReward(world.MakeFunnel(), reward);
        }
        return false;
    }

    // What the file holds: the whole grant, or none of it (with the grant still owed).
    struct Found {
        bool paid = false;
        bool owed = false;
    };
    Found Classify(const CollectionsKillSaved& saved) const {
        switch (GetParam()) {
        case CollectionsGrant::Settlement:
            return {saved.coins == baseCoins + 50 && CollectionsKillHas(saved.album, "[1,1,2,1,") &&
                        !CollectionsKillHas(saved.event, R"("ic":4)"),
                    saved.coins == baseCoins && !CollectionsKillHas(saved.album, "[1,1,2,1,") &&
                        CollectionsKillHas(saved.event, R"("ic":4)")};
        case CollectionsGrant::CollectionReward:
            return {saved.coins == baseCoins + 300 && CollectionsKillHas(saved.album, R"("rc":true)"),
                    saved.coins == baseCoins && !CollectionsKillHas(saved.album, R"("rc":true)")};
        case CollectionsGrant::WildCards:
            return {saved.cards == 2 && CollectionsKillHas(saved.wildCards, R"("dc":50)"),
                    saved.cards == 0 &&
                        (saved.wildCards.empty() || CollectionsKillHas(saved.wildCards, R"("dc":250)"))};
        }
        return {};
    }

    // After the grant was made once: the whole of it, once.
    void ExpectPaidOnce(Tillora::Testing::CollectionsWorld& world, const std::string& round) const {
        switch (GetParam()) {
        case CollectionsGrant::Settlement:
            EXPECT_EQ(world.Amount(SkuId::Coins), baseCoins + 50) << round;
            ASSERT_NE(world.Collection(1), nullptr);
            EXPECT_EQ(world.Collection(1)->FindItem(1)->CollectedCount(), 1) << "copied once: " << round;
            ASSERT_NE(world.Event(), nullptr);
            EXPECT_EQ(world.Event()->CollectedItems(), 0) << "the next run starts from nothing: " << round;
            break;
        case CollectionsGrant::CollectionReward:
            EXPECT_EQ(world.Amount(SkuId::Coins), baseCoins + 300) << round;
            break;
        case CollectionsGrant::WildCards:
            EXPECT_EQ(world.Amount(SkuId::CollectionWildCard), 2) << round;
            ASSERT_NE(world.Cards(), nullptr);
            EXPECT_EQ(world.Cards()->CollectedCurrency(), 50) << round;
            break;
        }
    }

    void Restart(const Corvella::Testing::KillRound<CollectionsKillStep>& round,
                 const Corvella::Testing::KilledChild& died) {
        const std::string name = std::string(GrantName(GetParam())) + ", " + round.Describe();
        const CollectionsKillSaved saved = ReadTheFile();
        const Found found = Classify(saved);
        EXPECT_TRUE(found.paid || found.owed) << "a part of the grant saved without the rest: " << name << " coins "
                                              << saved.coins << " cards " << saved.cards << " album " << saved.album
                                              << " event " << saved.event << " cards state " << saved.wildCards;
        if (!round.step && died.lastReport == 1) {
            EXPECT_TRUE(found.paid) << "a grant reported done was lost: " << name;
        }

        Tillora::Testing::CollectionsWorld world;
        RestoreCollectionsKillSaved(*world.player, manager->LoadSave("player"));
        const bool madeAgain = StartAndGrant(world);
        if (GetParam() != CollectionsGrant::Settlement) {
            EXPECT_EQ(madeAgain, found.owed) << "made again only while owed: " << name;
        }
        ExpectPaidOnce(world, name);
    }
};

TEST_P(CollectionsGrantKillTest, KilledAtAnyMomentOfTheGrantItIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {CollectionsKillStep::Granted, CollectionsKillStep::BeforeWrite, CollectionsKillStep::AfterWrite}, 20270103, 12,
        [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<CollectionsKillStep>& r, int fd) {
            GrantUntilKilled(r, fd, StartAndGrant);
        },
        [this](const Corvella::Testing::KillRound<CollectionsKillStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

INSTANTIATE_TEST_SUITE_P(Grants, CollectionsGrantKillTest,
                         ::testing::Values(CollectionsGrant::Settlement, CollectionsGrant::CollectionReward,
                                           CollectionsGrant::WildCards),
                         [](const auto& info) {
                             switch (info.param) {
                             case CollectionsGrant::Settlement:
                                 return std::string("Settlement");
                             case CollectionsGrant::CollectionReward:
                                 return std::string("CollectionReward");
                             case CollectionsGrant::WildCards:
                                 return std::string("WildCards");
                             }
                             return std::string();
                         });

} // namespace
} // namespace Corvella::Tillora::Save::Testing
