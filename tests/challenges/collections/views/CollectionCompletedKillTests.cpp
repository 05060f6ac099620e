// The event button's "Collect" when the first milestone completes the collection pays exactly once across a kill: a
// child restores the player from a real save file (coins and the three features' states, written at every change of
// the player record), collects the milestone (50 coins, the last copies of items 1 and 2) and with it "Garden"'s 300
// coins, and is killed at each step and at random moments. Every restart finds the file with all of it or none, and a
// press after the restart pays only what the file still owes.

#include "challenges/collections/views/CollectionEventRewardsStep.h"

#include "challenges/collections/CollectionsTestSupport.h"

#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "framework/json/Json.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Save::Testing {
namespace {

const char* const CompletedKillKeys[] = {"Collections", "CollectionEvents", "CollectionsWildCards"};

class CompletedKillRecord final : public ISaveable {
public:
    explicit CompletedKillRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        for (const char* key : CompletedKillKeys) {
            std::string state;
            player_->Features().TryGetValue(key, state);
            map[key] = state;
        }
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
};

std::string CompletedKillText(const Json::JsonValue& member, const char* key) {
    const auto found = member.find(key);
    return found != member.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::int64_t CompletedKillCoins(const std::optional<Json::JsonValue>& member) {
    if (!member || !member->is_object()) {
        return 0;
    }
    const auto coins = member->find("coins");
    return coins != member->end() && coins->is_number_integer() ? coins->get<std::int64_t>() : 0;
}

void RestoreCompletedKillSaved(Player2& player, const std::optional<Json::JsonValue>& member) {
    if (!member || !member->is_object()) {
        return;
    }
    Tillora::Testing::SetBalance(player, SkuId::Coins, CompletedKillCoins(member));
    for (const char* key : CompletedKillKeys) {
        const std::string state = CompletedKillText(*member, key);
        if (!state.empty()) {
            player.Features().SetValue(key, state);
        }
    }
}

enum class CompletedStep { Granted, BeforeWrite, AfterWrite };

class CollectionCompletedKillTest : public SaveManagerTest {
protected:
    void PrepareFile() {
        Tillora::Testing::CollectionsWorld world;
        // Activated an hour ago with the first milestone's 3 items; the album lacks only items 1 and 2.
        const std::int64_t activated = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) - 3600;
        world.player->Features().SetValue("CollectionEvents",
                                          R"({"c":{"cid":1,"tsa":)" + std::to_string(activated) + R"(,"ic":3}})");
        world.player->Features().SetValue("Collections",
                                          R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[3,2,4,2,5,3,6,3]}]})");
        baseCoins = world.Amount(SkuId::Coins);
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<CompletedKillRecord>(world.player));
        manager->SaveLocal();
    }

    static void StartAndCollect(Tillora::Testing::CollectionsWorld& world) {
        world.Start();
        ASSERT_NE(world.Event(), nullptr);
        CollectedEventRewards collected;
        CollectionEventRewardsStep::Collect(*world.helper, world.player.get(), *world.Event(),
                                            world.MakeFunnel("CollectionEventLobbyButton"), collected);
    }

    [[noreturn]] void CollectAndDie(const Corvella::Testing::KillRound<CompletedStep>& round, int reportFd) {
        Tillora::Testing::CollectionsWorld world;
        manager = MakeManager();
        manager->Init();
        RestoreCompletedKillSaved(*world.player, manager->LoadSave("player"));
        manager->Register(std::make_shared<CompletedKillRecord>(world.player));
        Corvella::Testing::KillPoint<CompletedStep> at(round);
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(CompletedStep::Granted); });
        EventSubscription written = world.player->Changed().Subscribe([&] {
            at(CompletedStep::BeforeWrite);
            manager->SaveLocal();
            at(CompletedStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        StartAndCollect(world);
        Corvella::Testing::KilledChild::Report(reportFd, 1);
        for (;;) {
            ::pause();
        }
    }

    void Restart(const Corvella::Testing::KillRound<CompletedStep>& round, const Corvella::Testing::KilledChild& died) {
        const std::string name = round.Describe();
        manager = MakeManager();
        manager->Init();
        const auto member = manager->LoadSave("player");
        const std::int64_t coins = CompletedKillCoins(member);
        const std::string album = member && member->is_object() ? CompletedKillText(*member, "Collections") : "";
        const bool collectedFlag = album.find(R"("rc":true)") != std::string::npos;
        const bool paid = coins == baseCoins + 350 && collectedFlag;
        const bool owed = coins == baseCoins && !collectedFlag;
        EXPECT_TRUE(paid || owed) << "a part of the collect saved without the rest: " << name << " coins " << coins
                                  << " album " << album;
        if (!round.step && died.lastReport == 1) {
            EXPECT_TRUE(paid) << "a collect reported done was lost: " << name;
        }

        Tillora::Testing::CollectionsWorld world;
        RestoreCompletedKillSaved(*world.player, member);
        StartAndCollect(world);
        EXPECT_EQ(world.Amount(SkuId::Coins), baseCoins + 350) << "paid once: " << name;
        ASSERT_NE(world.Collection(1), nullptr);
        EXPECT_TRUE(world.Collection(1)->IsRewardCollected()) << name;
    }

    std::int64_t baseCoins = 0;
};

TEST_F(CollectionCompletedKillTest, KilledAtAnyMomentOfTheCollectTheCollectionIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {CompletedStep::Granted, CompletedStep::BeforeWrite, CompletedStep::AfterWrite}, 20270103, 12,
        [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<CompletedStep>& r, int fd) { CollectAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<CompletedStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
