// An event found over at the start pays its waiting milestone exactly once: a child process restores an expired
// event whose first milestone waits (from a real save file holding the coins and the three features' states, written
// by the save manager at every change of the player record, a stricter rhythm than the game's once a frame), starts
// the collections, which settle the event, and is killed at each step of the settlement and at random moments. Every
// restart finds either nothing paid and the milestone still waiting, or the coins, the album copies and the next run
// of the event together; a start after the restart settles only what the file still owes.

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

constexpr std::int64_t SettleKillReward = 50;
const char* const SettleKillKeys[] = {"Collections", "CollectionEvents", "CollectionsWildCards"};

// The coins and the three states, as the game's player record saves them.
class CollectionsRecord final : public ISaveable {
public:
    explicit CollectionsRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        for (const char* key : SettleKillKeys) {
            std::string state;
            player_->Features().TryGetValue(key, state);
            map[key] = state;
        }
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
};

struct SettleSaved {
    std::int64_t coins = 0;
    std::string album;
    std::string event;
};

SettleSaved ReadSettleSaved(const std::optional<Json::JsonValue>& member) {
    SettleSaved saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    if (const auto coins = member->find("coins"); coins != member->end() && coins->is_number_integer()) {
        saved.coins = coins->get<std::int64_t>();
    }
    if (const auto album = member->find("Collections"); album != member->end() && album->is_string()) {
        saved.album = album->get<std::string>();
    }
    if (const auto event = member->find("CollectionEvents"); event != member->end() && event->is_string()) {
        saved.event = event->get<std::string>();
    }
    return saved;
}

void RestoreSettleSaved(Player2& player, const std::optional<Json::JsonValue>& member) {
    if (!member || !member->is_object()) {
        return;
    }
    Tillora::Testing::SetBalance(player, SkuId::Coins, ReadSettleSaved(member).coins);
    for (const char* key : SettleKillKeys) {
        if (const auto state = member->find(key); state != member->end() && state->is_string()) {
            player.Features().SetValue(key, state->get<std::string>());
        }
    }
}

enum class SettleStep {
    Granted,     // the inventory changed
    BeforeWrite, // the record changed, the file not written yet
    AfterWrite,  // the file holds what changed
};

class CollectionsSettleKillTest : public SaveManagerTest {
protected:
    // The file before every round: the event activated 8 days ago (it runs 7), 4 items, its first milestone waiting.
    void PrepareFile() {
        Tillora::Testing::CollectionsWorld world;
        const std::int64_t eightDaysAgo = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) - 8 * 86400;
        world.player->Features().SetValue("CollectionEvents",
                                          R"({"c":{"cid":1,"tsa":)" + std::to_string(eightDaysAgo) + R"(,"ic":4}})");
        baseCoins = world.Amount(SkuId::Coins);
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<CollectionsRecord>(world.player));
        manager->SaveLocal();
    }

    [[noreturn]] void SettleAndDie(const Corvella::Testing::KillRound<SettleStep>& round, int reportFd) {
        Tillora::Testing::CollectionsWorld world;
        manager = MakeManager();
        manager->Init();
        RestoreSettleSaved(*world.player, manager->LoadSave("player"));
        manager->Register(std::make_shared<CollectionsRecord>(world.player));
        Corvella::Testing::KillPoint<SettleStep> at(round);
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(SettleStep::Granted); });
        EventSubscription written = world.player->Changed().Subscribe([&] {
            at(SettleStep::BeforeWrite);
            manager->SaveLocal();
            at(SettleStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        world.Start();
        Corvella::Testing::KilledChild::Report(reportFd, world.Amount(SkuId::Coins) == baseCoins + SettleKillReward);
        for (;;) {
            ::pause();
        }
    }

    void Restart(const Corvella::Testing::KillRound<SettleStep>& round, const Corvella::Testing::KilledChild& died) {
        manager = MakeManager();
        manager->Init();
        const SettleSaved saved = ReadSettleSaved(manager->LoadSave("player"));
        const bool waiting = saved.event.find(R"("ic":4)") != std::string::npos;
        if (saved.coins == baseCoins) {
            EXPECT_TRUE(waiting) << "the event settled without its coins: " << round.Describe();
            EXPECT_EQ(saved.album.find(R"([1,1,2,1,)"), std::string::npos)
                << "album copies without the coins: " << round.Describe();
        } else {
            EXPECT_EQ(saved.coins, baseCoins + SettleKillReward) << round.Describe();
            EXPECT_FALSE(waiting) << "the coins saved with the milestone still waiting: " << round.Describe();
            EXPECT_NE(saved.album.find(R"([1,1,2,1,)"), std::string::npos)
                << "the coins saved without the album copies: " << round.Describe();
        }
        if (!round.step && died.lastReport == 1) {
            EXPECT_EQ(saved.coins, baseCoins + SettleKillReward) << "a settlement reported done was lost";
        }

        Tillora::Testing::CollectionsWorld world;
        RestoreSettleSaved(*world.player, manager->LoadSave("player"));
        world.Start();
        EXPECT_EQ(world.Amount(SkuId::Coins), baseCoins + SettleKillReward)
            << "paid exactly once: " << round.Describe();
        ASSERT_NE(world.Collection(1), nullptr);
        EXPECT_EQ(world.Collection(1)->FindItem(1)->CollectedCount(), 1) << "copied exactly once: " << round.Describe();
        ASSERT_NE(world.Event(), nullptr);
        EXPECT_EQ(world.Event()->CollectedItems(), 0) << "the next run starts from nothing: " << round.Describe();
    }

    std::int64_t baseCoins = 0;
};

TEST_F(CollectionsSettleKillTest, KilledAtAnyMomentOfTheStartUpSettlementTheMilestoneIsPaidExactlyOnce) {
    std::vector<Corvella::Testing::KillRound<SettleStep>> rounds;
    for (const SettleStep step : {SettleStep::Granted, SettleStep::BeforeWrite, SettleStep::AfterWrite}) {
        rounds.push_back({.step = step});
    }
    Corvella::Testing::AddRandomKillRounds(rounds, Corvella::Testing::KillSeed(20270103), 12, 0.5);
    for (const auto& round : rounds) {
        PrepareFile();
        if (HasFatalFailure()) {
            return;
        }
        Corvella::Testing::RunKillRounds(
            std::vector<Corvella::Testing::KillRound<SettleStep>>{round},
            [this](const Corvella::Testing::KillRound<SettleStep>& r, int fd) { SettleAndDie(r, fd); },
            [this](const Corvella::Testing::KillRound<SettleStep>& r, const Corvella::Testing::KilledChild& died) {
                Restart(r, died);
            });
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
