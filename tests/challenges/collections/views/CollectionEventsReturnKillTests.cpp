// The return to the lobby settles an event that expired while the game ran exactly once across a kill: a child
// restores the player from a real save file (coins, wild-card currency and the three features' states, written at
// every change of the player record), lets the event expire with its first milestone waiting (50 coins, album items
// 1 and 2, item 1 a duplicate worth 10 wild-card points), returns to the lobby and is killed at each step and at
// random moments. Every restart finds the file with all of it or none, and a return after the restart pays only
// what the file still owes.

#include "challenges/collections/views/CollectionEventsAction.h"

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

using namespace std::chrono_literals;

const char* const ReturnKillKeys[] = {"Collections", "CollectionEvents", "CollectionsWildCards"};

class ReturnKillRecord final : public ISaveable {
public:
    explicit ReturnKillRecord(std::shared_ptr<Player2> player) : player_(std::move(player)) {}
    std::string SaveId() const override { return "player"; }
    std::any Save(std::any*) override {
        JsonTreeMap map;
        map["coins"] = player_->Inventory().GetAmount(SkuId::Coins);
        for (const char* key : ReturnKillKeys) {
            std::string state;
            player_->Features().TryGetValue(key, state);
            map[key] = state;
        }
        return map;
    }

private:
    std::shared_ptr<Player2> player_;
};

struct ReturnKillSaved {
    std::int64_t coins = 0;
    std::string album;
    std::string event;
    std::string wildCards;
};

std::string ReturnKillText(const Json::JsonValue& member, const char* key) {
    const auto found = member.find(key);
    return found != member.end() && found->is_string() ? found->get<std::string>() : std::string();
}

ReturnKillSaved ReadReturnKillSaved(const std::optional<Json::JsonValue>& member) {
    ReturnKillSaved saved;
    if (!member || !member->is_object()) {
        return saved;
    }
    if (const auto coins = member->find("coins"); coins != member->end() && coins->is_number_integer()) {
        saved.coins = coins->get<std::int64_t>();
    }
    saved.album = ReturnKillText(*member, "Collections");
    saved.event = ReturnKillText(*member, "CollectionEvents");
    saved.wildCards = ReturnKillText(*member, "CollectionsWildCards");
    return saved;
}

void RestoreReturnKillSaved(Player2& player, const std::optional<Json::JsonValue>& member) {
    if (!member || !member->is_object()) {
        return;
    }
    Tillora::Testing::SetBalance(player, SkuId::Coins, ReadReturnKillSaved(member).coins);
    for (const char* key : ReturnKillKeys) {
        const std::string state = ReturnKillText(*member, key);
        if (!state.empty()) {
            player.Features().SetValue(key, state);
        }
    }
}

bool ReturnKillHas(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

enum class ReturnStep { Granted, BeforeWrite, AfterWrite };

class CollectionEventsReturnKillTest : public SaveManagerTest {
protected:
    void PrepareFile() {
        Tillora::Testing::CollectionsWorld world;
        // Activated an hour short of its seven days, with its first milestone's 3 items and one more.
        const std::int64_t activated = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) - 7 * 86400 + 3600;
        world.player->Features().SetValue("CollectionEvents",
                                          R"({"c":{"cid":1,"tsa":)" + std::to_string(activated) + R"(,"ic":4}})");
        world.player->Features().SetValue("Collections", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1]}]})");
        baseCoins = world.Amount(SkuId::Coins);
        manager = MakeManager();
        manager->Init();
        manager->Register(std::make_shared<ReturnKillRecord>(world.player));
        manager->SaveLocal();
    }

    // A start, two hours of play (the event expires) and the return to the lobby.
    static void StartAndReturn(Tillora::Testing::CollectionsWorld& world) {
        world.Start();
        world.clock->Advance(2h);
        PlacementCollection placements;
        CollectionEventsActionServices services;
        services.Collections = world.helper;
        services.CurrentGameMode = [] { return GameMode::Vistara; };
        CollectionEventsAction::RegisterPlacements(std::move(services), placements);
        placements.Invoke("BackToLobby", std::make_shared<PlacementArgs>(world.MakeFunnel("lobby")));
    }

    [[noreturn]] void ReturnAndDie(const Corvella::Testing::KillRound<ReturnStep>& round, int reportFd) {
        Tillora::Testing::CollectionsWorld world;
        manager = MakeManager();
        manager->Init();
        RestoreReturnKillSaved(*world.player, manager->LoadSave("player"));
        manager->Register(std::make_shared<ReturnKillRecord>(world.player));
        Corvella::Testing::KillPoint<ReturnStep> at(round);
        EventSubscription granted = world.player->Inventory().Changed().Subscribe([&] { at(ReturnStep::Granted); });
        EventSubscription written = world.player->Changed().Subscribe([&] {
            at(ReturnStep::BeforeWrite);
            manager->SaveLocal();
            at(ReturnStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        StartAndReturn(world);
        Corvella::Testing::KilledChild::Report(reportFd, 1);
        for (;;) {
            ::pause();
        }
    }

    void Restart(const Corvella::Testing::KillRound<ReturnStep>& round, const Corvella::Testing::KilledChild& died) {
        const std::string name = round.Describe();
        manager = MakeManager();
        manager->Init();
        const ReturnKillSaved saved = ReadReturnKillSaved(manager->LoadSave("player"));
        const bool paid = saved.coins == baseCoins + 50 && ReturnKillHas(saved.album, "2,1") &&
                          ReturnKillHas(saved.wildCards, R"("dc":10)") && !ReturnKillHas(saved.event, R"("ic":4)");
        const bool owed = saved.coins == baseCoins && !ReturnKillHas(saved.album, "2,1") &&
                          !ReturnKillHas(saved.wildCards, R"("dc":10)") && ReturnKillHas(saved.event, R"("ic":4)");
        EXPECT_TRUE(paid || owed) << "a part of the settlement saved without the rest: " << name << " coins "
                                  << saved.coins << " album " << saved.album << " event " << saved.event
                                  << " wild cards " << saved.wildCards;
        if (!round.step && died.lastReport == 1) {
            EXPECT_TRUE(paid) << "a settlement reported done was lost: " << name;
        }

        Tillora::Testing::CollectionsWorld world;
        RestoreReturnKillSaved(*world.player, manager->LoadSave("player"));
        StartAndReturn(world);
        EXPECT_EQ(world.Amount(SkuId::Coins), baseCoins + 50) << name;
        ASSERT_NE(world.Cards(), nullptr);
        EXPECT_EQ(world.Cards()->CollectedCurrency(), 10) << "the duplicate fed once: " << name;
        ASSERT_NE(world.Event(), nullptr);
        EXPECT_EQ(world.Event()->CollectedItems(), 0) << "the next run starts from nothing: " << name;
    }

    std::int64_t baseCoins = 0;
};

TEST_F(CollectionEventsReturnKillTest, KilledAtAnyMomentOfTheReturnsSettlementItIsPaidExactlyOnce) {
    Corvella::Testing::RunKillRoundsFromFreshStarts(
        {ReturnStep::Granted, ReturnStep::BeforeWrite, ReturnStep::AfterWrite}, 20270104, 12, [this] { PrepareFile(); },
        [this](const Corvella::Testing::KillRound<ReturnStep>& r, int fd) { ReturnAndDie(r, fd); },
        [this](const Corvella::Testing::KillRound<ReturnStep>& r, const Corvella::Testing::KilledChild& died) {
            Restart(r, died);
        });
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
