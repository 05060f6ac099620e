// Time bought for coins is paid once across a kill: a child process runs out of time in a rush level again and again
// and buys more each time through the level's rush element, over a real save file that holds the coins and the
// level's save (its rush data) in one player record, written on every change of the record as the game writes it.
// Killed before or after a write and at random moments, every restart finds 100 coins taken for each purchase the
// level's saved rush data counts, never coins taken for time the level does not hold.

#include "events/levelrush/LevelRushTestSupport.h"

#include "wordgame/levelrush/LevelRushDropdownIconController.h"

#include "events/levelrush/WordPuzzleLevelRushPlugin.h"
#include "platform/engine/GameObject.h"
#include "puzzle/plugins/PluginTestSupport.h"
#include "save/CoinsAndFeatureRecord.h"
#include "save/SaveTestSupport.h"
#include "support/KillRounds.h"

#include "framework/json/DefaultSettingsJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvella::Tillora::Save::Testing {
namespace {

using RushPlugin = WordPuzzleLevelRushPlugin;
using Presentation::LevelRushDropdownIconController;

// Enough for every purchase the rounds make, however fast an optimised build buys.
constexpr std::int64_t StartCoins = 100000000;
constexpr std::int64_t Price = 100;
// The level's save in the player record (the word game's feature state holds it in the game).
constexpr const char* LevelSaveTag = "WordGame";

enum class BuyStep {
    BeforeWrite, // a change of the record, not written yet
    AfterWrite,  // the file holds it
};

std::optional<RushPlugin::State> SavedLevel(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return Json::DefaultSettings::FromJson<RushPlugin::State>(text);
}

class LevelRushBuyTimeKillTest : public SaveManagerTest {
protected:
    [[noreturn]] void BuyForever(const Corvella::Testing::KillRound<BuyStep>& round, int reportFd) {
        Tillora::Testing::RushFixture world;
        world.Configure({Tillora::Testing::RushCampaign(1, LevelRushTypes::SKU, {{1000000, 4, 60, Price, 50}})});
        manager = MakeManager();
        manager->Init();
        const auto member = manager->LoadSave("player");
        const bool fresh = !ReadCoinsAndState(member).found;
        RestoreCoinsAndState(*world.player, LevelSaveTag, member);
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, LevelSaveTag));
        if (fresh) {
            world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), StartCoins), {});
            manager->SaveLocal();
        }
        auto feature = world.Start();
        world.Started(*feature);
        auto level = std::make_shared<Tillora::Testing::PluginServices>();
        level->registry.Add<LevelRushFeature>(feature);
        level->player->Tutorials().Add(RushPlugin::TutorialName);

        std::shared_ptr<RushPlugin> plugin;
        std::shared_ptr<Presentation::LevelRushTimeIsUpInData> offer;
        auto services = std::make_shared<Presentation::LevelRushElementServices>();
        services->CurrentPlugin = [&plugin] { return plugin.get(); };
        services->ShowTimeIsUp = [&offer](std::shared_ptr<Presentation::LevelRushPopupInData> inData, auto) {
            offer = std::dynamic_pointer_cast<Presentation::LevelRushTimeIsUpInData>(inData);
        };
        services->BuyExtraTime = [feature](const Popups::FunnelPtr& funnel) {
            return feature->TryBuyExtraTime(funnel);
        };
        services->InOneChange = [player = world.player](const std::function<void()>& step) {
            const Player2::ChangedScope oneChange(player.get());
            step();
        };
        services->SaveLevel = [&plugin, player = world.player] {
            player->Features().SetValue(LevelSaveTag, Json::DefaultSettings::ToJson(*plugin->GetState()));
        };
        auto* controller =
            Engine::GameObject::Create("Rush")->AddComponent<LevelRushDropdownIconController>(services, nullptr);

        Corvella::Testing::KillPoint<BuyStep> at(round);
        // The game writes the record on every change it reports.
        const EventSubscription writes = world.player->Changed().Subscribe([&] {
            at(BuyStep::BeforeWrite);
            manager->SaveLocal();
            at(BuyStep::AfterWrite);
        });
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        for (;; at.Next()) {
            // The level as saved, its time run out again.
            std::string text;
            world.player->Features().TryGetValue(LevelSaveTag, text);
            std::optional<RushPlugin::State> restored = SavedLevel(text);
            if (restored) {
                restored->sl = 0;
            } else {
                restored = RushPlugin::State{0, {}};
            }
            plugin = std::make_shared<RushPlugin>(level->ServiceProvider(), restored);
            auto game = Tillora::Testing::ItemGame(*level, Tillora::Testing::CatTopJson(), {plugin});
            game->Start(0);
            offer = nullptr;
            controller->UpdateState();
            if (!offer || !offer->BuyTime(offer->Funnel)) {
                ::_exit(5);
            }
            controller->PopupClosed(std::make_shared<Presentation::LevelRushBuyTimeClosePopupData>(true));
            Corvella::Testing::KilledChild::Report(reportFd, plugin->GetState()->ld.sc);
        }
    }

    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        const std::optional<RushPlugin::State> level = SavedLevel(saved.state);
        const std::int32_t bought = level ? level->ld.sc : 0;
        EXPECT_EQ(saved.coins, StartCoins - Price * bought) << "coins taken for time the level does not hold";
        EXPECT_EQ(level ? level->ld.cs : 0, Price * bought);
        return bought;
    }
};

TEST_F(LevelRushBuyTimeKillTest, KilledAtAnyMomentARestartFindsTheCoinsOfEveryPurchaseWithTheTimeTheyBought) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    Corvella::Testing::CountedKillTest<BuyStep>{
        .steps = {{BuyStep::BeforeWrite, false}, {BuyStep::AfterWrite, true}},
        .seed = 20270103,
        .randomRounds = 40,
        .randomUpTo = std::chrono::milliseconds(200),
        .passes = 8,
        .child = [this](const Corvella::Testing::KillRound<BuyStep>& round,
                        int reportFd) { BuyForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
