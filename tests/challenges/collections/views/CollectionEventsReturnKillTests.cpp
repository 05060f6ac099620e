// The return to the lobby settles an event that expired while the game ran exactly once across a kill: a child
// restores the player from a real save file (coins, wild-card currency and the three features' states, written at
// every change of the player record), lets the event expire with its first milestone waiting (50 coins, album items
// 1 and 2, item 1 a duplicate worth 10 wild-card points), returns to the lobby and is killed at each step and at
// random moments. Every restart finds the file with all of it or none, and a return after the restart pays only
// what the file still owes.

#include "challenges/collections/views/CollectionEventsAction.h"

#include "challenges/collections/CollectionsKillSave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Save::Testing {
namespace {

using namespace std::chrono_literals;

class CollectionEventsReturnKillTest : public CollectionsKillTest {
protected:
    void PrepareFile() {
        PrepareFileWith([](Tillora::Testing::CollectionsWorld& world) {
            // Activated an hour short of its seven days, with its first milestone's 3 items and one more.
            const std::int64_t activated = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) - 7 * 86400 + 3600;
            world.player->Features().SetValue("CollectionEvents",
                                              R"({"c":{"cid":1,"tsa":)" + std::to_string(activated) + R"(,"ic":4}})");
            world.player->Features().SetValue("Collections", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1]}]})");
        });
    }

    // A start, two hours of play (the event expires) and the return to the lobby.
    static bool StartAndReturn(Tillora::Testing::CollectionsWorld& world) {
        world.Start();
        world.clock->Advance(2h);
        PlacementCollection placements;
        CollectionEventsActionServices services;
        services.Collections = world.helper;
        services.CurrentGameMode = [] { return GameMode::Vistara; };
        CollectionEventsAction::RegisterPlacements(std::move(services), placements);
        placements.Invoke("BackToLobby", std::make_shared<PlacementArgs>(world.MakeFunnel("lobby")));
        return true;
    }

    void Restart(const Corvella::Testing::KillRound<CollectionsKillStep>& round,
                 const Corvella::Testing::KilledChild& died) {
        const std::string name = round.Describe();
        const CollectionsKillSaved saved = ReadTheFile();
        const bool paid = saved.coins == baseCoins + 50 && CollectionsKillHas(saved.album, "2,1") &&
                          CollectionsKillHas(saved.wildCards, R"("dc":10)") &&
                          !CollectionsKillHas(saved.event, R"("ic":4)");
        const bool owed = saved.coins == baseCoins && !CollectionsKillHas(saved.album, "2,1") &&
                          !CollectionsKillHas(saved.wildCards, R"("dc":10)") &&
                          CollectionsKillHas(saved.event, R"("ic":4)");
        EXPECT_TRUE(paid || owed) << "a part of the settlement saved without the rest: " << name << " coins "
                                  << saved.coins << " album " << saved.album << " event " << saved.event
                                  << " wild cards " << saved.wildCards;
        if (!round.step && died.lastReport == 1) {
            EXPECT_TRUE(paid) << "a settlement reported done was lost: " << name;
        }

        Tillora::Testing::CollectionsWorld world;
        RestoreCollectionsKillSaved(*world.player, manager->LoadSave("player"));
        StartAndReturn(world);
        EXPECT_EQ(world.Amount(SkuId::Coins), baseCoins + 50) << name;
        ASSERT_NE(world.Cards(), nullptr);
        EXPECT_EQ(world.Cards()->CollectedCurrency(), 10) << "the duplicate fed once: " << name;
        ASSERT_NE(world.Event(), nullptr);
        EXPECT_EQ(world.Event()->CollectedItems(), 0) << "the next run starts from nothing: " << name;
    }
};

TEST_F(CollectionEventsReturnKillTest, KilledAtAnyMomentOfTheReturnsSettlementItIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {CollectionsKillStep::Granted, CollectionsKillStep::BeforeWrite, CollectionsKillStep::AfterWrite}, 20270104, 12,
        [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<CollectionsKillStep>& r, int fd) {
            GrantUntilKilled(r, fd, StartAndReturn);
        },
        [this](const Corvella::Testing::KillRound<CollectionsKillStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
