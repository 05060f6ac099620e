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

const char* const SettleKillKeys[] = {"Collections", "CollectionEvents", "CollectionsWildCards"};

// The coins and the three states, as the game's player record saves them.
class CollectionsRecord final : public ISaveable {
public:
    explicit CollectionsRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        map["cards"] = player_->Inventory().GetAmount(SkuId::CollectionWildCard);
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
    std::int64_t cards = 0;
    std::string album;
    std::string event;
    std::string wildCards;
};

SettleSaved ReadSettleSaved(const std::optional<Json::JsonValue>& member) {
    SettleSaved saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    if (const auto coins = member->find("coins"); coins != member->end() && coins->is_number_integer()) {
        saved.coins = coins->get<std::int64_t>();
    }
    if (const auto cards = member->find("cards"); cards != member->end() && cards->is_number_integer()) {
        saved.cards = cards->get<std::int64_t>();
    }
    if (const auto wild = member->find("CollectionsWildCards"); wild != member->end() && wild->is_string()) {
        saved.wildCards = wild->get<std::string>();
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
    Tillora::Testing::SetBalance(player, SkuId::CollectionWildCard, ReadSettleSaved(member).cards);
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

bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

class CollectionsGrantKillTest : public SaveManagerTest, public ::testing::WithParamInterface<CollectionsGrant> {
protected:
    // The file before every round: the grant owed and nothing of it paid.
    void PrepareFile() {
        Tillora::Testing::CollectionsWorld world;
        switch (GetParam()) {
        case CollectionsGrant::Settlement: {
            // The event activated 8 days ago (it runs 7) with 4 items: its first milestone waits.
            const std::int64_t eightDaysAgo = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) - 8 * 86400;
            world.player->Features().SetValue("CollectionEvents", R"({"c":{"cid":1,"tsa":)" +
                                                                      std::to_string(eightDaysAgo) + R"(,"ic":4}})");
            break;
        }
        case CollectionsGrant::CollectionReward:
            world.player->Features().SetValue("Collections",
                                              R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1,2,1,3,2,4,2,5,3,6,3]}]})");
            break;
        case CollectionsGrant::WildCards:
            world.player->Features().SetValue("CollectionsWildCards", R"({"c":{"cid":1,"tsa":1709900000,"dc":250}})");
            break;
        }
        baseCoins = world.Amount(SkuId::Coins);
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<CollectionsRecord>(world.player));
        manager->SaveLocal();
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
    Found Classify(const SettleSaved& saved) const {
        switch (GetParam()) {
        case CollectionsGrant::Settlement:
            return {saved.coins == baseCoins + 50 && Has(saved.album, "[1,1,2,1,") && !Has(saved.event, R"("ic":4)"),
                    saved.coins == baseCoins && !Has(saved.album, "[1,1,2,1,") && Has(saved.event, R"("ic":4)")};
        case CollectionsGrant::CollectionReward:
            return {saved.coins == baseCoins + 300 && Has(saved.album, R"("rc":true)"),
                    saved.coins == baseCoins && !Has(saved.album, R"("rc":true)")};
        case CollectionsGrant::WildCards:
            return {saved.cards == 2 && Has(saved.wildCards, R"("dc":50)"),
                    saved.cards == 0 && (saved.wildCards.empty() || Has(saved.wildCards, R"("dc":250)"))};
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

    [[noreturn]] void GrantAndDie(const Corvella::Testing::KillRound<SettleStep>& round, int reportFd) {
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
        const bool made = StartAndGrant(world);
        Corvella::Testing::KilledChild::Report(reportFd, made ? 1 : 0);
        for (;;) {
            ::pause();
        }
    }

    void Restart(const Corvella::Testing::KillRound<SettleStep>& round, const Corvella::Testing::KilledChild& died) {
        const std::string name = std::string(GrantName(GetParam())) + ", " + round.Describe();
        manager = MakeManager();
        manager->Init();
        const SettleSaved saved = ReadSettleSaved(manager->LoadSave("player"));
        const Found found = Classify(saved);
        EXPECT_TRUE(found.paid || found.owed) << "a part of the grant saved without the rest: " << name << " coins "
                                              << saved.coins << " cards " << saved.cards << " album " << saved.album
                                              << " event " << saved.event << " cards state " << saved.wildCards;
        if (!round.step && died.lastReport == 1) {
            EXPECT_TRUE(found.paid) << "a grant reported done was lost: " << name;
        }

        Tillora::Testing::CollectionsWorld world;
        RestoreSettleSaved(*world.player, manager->LoadSave("player"));
        const bool madeAgain = StartAndGrant(world);
        if (GetParam() != CollectionsGrant::Settlement) {
            EXPECT_EQ(madeAgain, found.owed) << "made again only while owed: " << name;
        }
        ExpectPaidOnce(world, name);
    }

    std::int64_t baseCoins = 0;
};

TEST_P(CollectionsGrantKillTest, KilledAtAnyMomentOfTheGrantItIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {SettleStep::Granted, SettleStep::BeforeWrite, SettleStep::AfterWrite}, 20270103, 12, [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<SettleStep>& r, int fd) { GrantAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<SettleStep>& r, const Corvella::Testing::KilledChild& died) {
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
