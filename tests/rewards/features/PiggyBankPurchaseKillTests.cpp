// A child process breaks piggies by buying them in a loop over real files (the engine's preferences, the billing
// stand-in's ledger, the save file with the coins, the payments and the piggy bank's state) and is killed right
// after each step of a purchase and at random moments. After every restart each charge has broken exactly one
// piggy: the coins are the piggies' coins, and the piggies broken are the charges.

#include "store/engine/PurchaseKillRounds.h"

#include "features/framework/FrameworkTestSupport.h"
#include "rewards/features/PiggyBankFeature.h"

#include "features/config/schema/StoreConfigs.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int32_t PiggyOption = 11201;
// Every piggy holds this many coins: the one piggy of the campaign starts at them and repeats.
constexpr std::int64_t PiggyCoins = 100;

// The purchase manager the feature asks: the world's, once the start has made it.
class LaterPurchaseManager final : public IPurchaseManager {
public:
    explicit LaterPurchaseManager(PurchaseWorld& world) : world_(world) {}
    void SetConsumer(std::int32_t, std::weak_ptr<IPurchaseConsumer>) override {}
    Task<PurchaseResult> PurchaseAsync(std::int32_t optionId, std::shared_ptr<const Funnel> funnel,
                                       std::optional<std::string> payload, CancellationToken token) override {
        return world_.manager->PurchaseAsync(optionId, std::move(funnel), std::move(payload), std::move(token));
    }

private:
    PurchaseWorld& world_;
};

// The piggy bank of one start of the game: made over the world's player before the store starts, and the consumer
// of the page type Piggy2, as the game's composition makes it.
class PiggyShop {
public:
    explicit PiggyShop(PurchaseWorld& world) : later(std::make_shared<LaterPurchaseManager>(world)) {
        AddFeaturePage(world, R"(
  {"id":112,"pt":12,"n":"Piggy","ppo":[
     {"id":11201,"gid":1,"s":0,"o":1,"n":"Piggy","up":2.99,"pandroid":"com.pellimoremp.2","pt":0}]})");

        AddFeatureServices(*services, world);
        services->Add<IPurchaseManager>(later);
        Tillora::PiggyBankCampaignDto campaign;
        campaign.id = 1;
        campaign.sg = Segments::LogicGate::And;
        campaign.p.emplace();
        Tillora::PiggyBankDto piggy;
        piggy.cap = 500;
        piggy.cl = 100;
        piggy.sc = static_cast<std::int32_t>(PiggyCoins);
        piggy.ppo = PiggyOption;
        campaign.p->push_back(piggy);
        Tillora::PiggyBankConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("piggy_bank", config);

        Tillora::PiggyBankOptions options;
        options.Tag = options.SerializationKey = "PiggyBank";
        options.PaymentPageId = 12;
        options.CoinsSku = static_cast<std::int32_t>(Tillora::SkuId::Coins);
        options.PiggySku = static_cast<std::int32_t>(Tillora::SkuId::Piggy);
        feature = Features::AbstractFeature::Create<Tillora::PiggyBankFeature>(
            FeatureContextOver(services, records, world), options);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        ConsumeBeforeStart(world, 12, std::static_pointer_cast<IPurchaseConsumer>(feature));
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<LaterPurchaseManager> later;
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::PiggyBankFeature> feature;
};

using PiggyGame = ShopGame<PiggyShop>;

TEST(PiggyBankPurchaseKillTest, KilledAtAnyMomentEveryChargeBreaksOnePiggyAfterTheRestart) {
    PurchaseKillTest<PiggyShop>{
        .featureKeys = {"PiggyBank"},
        .seed = 20270102,
        .randomRounds = 12,
        .coinsPerCharge = PiggyCoins,
        // Breaks the current piggy by buying it, as the piggy's popup does.
        .buyOne =
            [](PiggyGame& game) {
                game.game.BuyThrough([&]() -> Task<> {
                    std::shared_ptr<Tillora::PiggyBank> piggy;
                    if (!game.shop->feature->TryGetPiggy(piggy)) {
                        throw std::runtime_error("no piggy");
                    }
                    return piggy->PurchaseAsync(game.game.game.funnel);
                });
            },
        .checkRestart =
            [](const PiggyGame& restarted, const SettledPurchases& settled) {
                ASSERT_EQ(restarted.shop->feature->NumberOfPurchases(), static_cast<std::int32_t>(settled.charges))
                    << "the piggies broken are the charges";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
