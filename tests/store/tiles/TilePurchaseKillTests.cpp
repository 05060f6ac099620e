// A child process buys tile styles for coins in a loop, as the tile-styles popup does (one inventory trade of coins
// for a Tile item; the feature owns the style from the trade's award), the coins and the feature's state saved
// through a real save manager after every purchase, and is killed at each step of a purchase and at random moments.
// Every restart finds the coins spent and the styles owned in step: 10 coins per owned style bought, so no style is
// paid for without being owned and none is owned without being paid for.

#include "save/CoinsAndFeatureRecord.h"
#include "support/KillRounds.h"

#include "features/framework/product/ProductFeatureTestSupport.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuTestCatalog.h"
#include "store/tiles/StoreTileFeature.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Save::Testing {
namespace {

constexpr std::int64_t StyleCost = 10;
constexpr std::int64_t StartCoins = 100000;
constexpr std::int32_t Styles = 5000;

enum class PurchaseStep {
    Traded, // the coins are spent and the style owned, nothing saved yet
    AfterWrite,
};

struct TilePurchaseKillWorld : Tillora::Testing::FeatureTestWorld {
    TilePurchaseKillWorld() {
        Tillora::Testing::AppCatalog();
        Serve(std::make_shared<Tillora::Testing::ListedSegments>(std::vector<std::int32_t>{0, 41}), records);
        records->config = std::make_shared<TileConfig>();
        records->config->tiles.emplace();
        for (std::int32_t id = 0; id <= Styles; ++id) {
            TileDto record;
            record.id = id;
            record.c = id == 0 ? 0 : static_cast<std::int32_t>(StyleCost);
            records->config->tiles->push_back(record);
        }
    }
    std::shared_ptr<Tillora::Testing::TaggedRecords<TileConfig>> records =
        std::make_shared<Tillora::Testing::TaggedRecords<TileConfig>>("tiles");
};

class TilePurchaseKillTest : public SaveManagerTest {
protected:
    [[noreturn]] void BuyForever(const Corvella::Testing::KillRound<PurchaseStep>& round, int reportFd) {
        TilePurchaseKillWorld world;
        manager = MakeManager();
        manager->Init();
        const auto member = manager->LoadSave("player");
        if (ReadCoinsAndState(member).found) {
            RestoreCoinsAndState(*world.player, TileFeature::FeatureTag, member);
        } else {
            world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), StartCoins), {});
        }
        manager->Register(std::make_shared<CoinsAndFeatureRecord>(world.player, TileFeature::FeatureTag));
        auto feature =
            std::make_shared<TileFeature>(std::make_shared<FeatureContext>(world.services), nullptr, nullptr);
        world.Pump(feature->InitializeAsync({}));
        Corvella::Testing::KilledChild::Report(reportFd, Corvella::Testing::KilledChild::ReadyReport);
        Corvella::Testing::KillPoint<PurchaseStep> at(round);
        for (std::int32_t id = 1;; at.Next()) {
            while (feature->IsTileAvailable(id)) {
                ++id;
            }
            const bool traded = world.player->Inventory().Trade(
                SkuItem(static_cast<std::uint16_t>(SkuId::Coins), StyleCost),
                SkuBundle(SkuItem(static_cast<std::uint16_t>(SkuId::Tile), id)),
                SkuTransactionContext("UsageInLobby", "BuyTileWithCoins__Tile", nullptr));
            if (!traded || !feature->IsTileAvailable(id)) {
                ::_exit(4);
            }
            at(PurchaseStep::Traded);
            manager->SaveLocal();
            at(PurchaseStep::AfterWrite);
            Corvella::Testing::KilledChild::Report(reportFd,
                                                   static_cast<std::int32_t>(feature->AvailableTiles().size()) - 1);
        }
    }

    // A restart: the styles bought, checked against the coins spent.
    std::int32_t Reload() {
        manager = MakeManager();
        manager->Init();
        const SavedCoinsAndState saved = ReadCoinsAndState(manager->LoadSave("player"));
        if (!saved.found) {
            return 0;
        }
        std::int64_t bought = 0;
        if (!saved.state.empty()) {
            const auto state = Json::FieldBased::FromJson<TileFeatureState>(saved.state);
            for (const std::int32_t id : state.t.value_or(std::vector<std::int32_t>{})) {
                bought += id != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(saved.coins, StartCoins - StyleCost * bought)
            << bought << " styles owned: a style paid for and lost, or owned unpaid";
        return static_cast<std::int32_t>(bought);
    }
};

TEST_F(TilePurchaseKillTest, KilledAtAnyMomentEveryStyleBoughtIsPaidOnceAndOwned) {
    std::filesystem::remove_all(shell->privateDataPath);
    std::filesystem::create_directories(shell->privateDataPath);
    Corvella::Testing::CountedKillTest<PurchaseStep>{
        .steps = {{PurchaseStep::Traded, false}, {PurchaseStep::AfterWrite, true}},
        .seed = 20270103,
        .randomRounds = 40,
        .passes = 10,
        .child = [this](const Corvella::Testing::KillRound<PurchaseStep>& round,
                        int reportFd) { BuyForever(round, reportFd); },
        .restart = [this] { return Reload(); },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Tillora::Save::Testing
