// A child process buys the weekly VIP plan in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file with the coins, the payments and the VIP feature's state) and is killed right after each step
// of a purchase and at random moments. After every restart each charge has granted the sign-up coins once and counted
// one subscription.

#include "store/features/VipBenefitsFeature.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPageCollection.h"

#include "features/config/schema/StoreConfigs.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int64_t VipSignUpCoins = 250;

// The purchase manager the feature asks: the world's, once the start has made it.
class VipLaterPurchaseManager final : public IPurchaseManager {
public:
    explicit VipLaterPurchaseManager(PurchaseWorld& world) : world_(world) {}
    void SetConsumer(std::int32_t, std::weak_ptr<IPurchaseConsumer>) override {}
    Task<PurchaseResult> PurchaseAsync(std::int32_t optionId, std::shared_ptr<const Funnel> funnel,
                                       std::optional<std::string> payload, CancellationToken token) override {
        return world_.manager->PurchaseAsync(optionId, std::move(funnel), std::move(payload), std::move(token));
    }

private:
    PurchaseWorld& world_;
};

// The VIP feature of one start of the game: made over the world's player before the store starts, and the consumer
// of the page type VIPSubscription, as the game's composition makes it.
class VipShop {
public:
    explicit VipShop(PurchaseWorld& world) : later(std::make_shared<VipLaterPurchaseManager>(world)) {
        // A second VIP page with a consumable plan: a running subscription is not bought again, and the loop buys
        // the plan many times.
        AddFeaturePage(world, R"(
  {"id":214,"pt":14,"n":"VIP again","ppo":[
     {"id":21401,"gid":1,"s":0,"o":1,"n":"Week","up":1.99,"pandroid":"com.pellimoremp.2","pt":0,
      "b":{"skus":[1,250]}}]})");
        AddFeatureServices(*services, world);
        services->Add<IPurchaseManager>(later);
        Tillora::VipBenefitsConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        records->Set("vip_benefits", config);
        feature = Features::AbstractFeature::Create<Tillora::VipBenefitsFeature>(
            FeatureContextOver(services, records, world), nullptr, world.pages);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        ConsumeBeforeStart(world, Tillora::VipBenefitsFeature::PaymentPage,
                           std::static_pointer_cast<IPurchaseConsumer>(feature));
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<VipLaterPurchaseManager> later;
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::VipBenefitsFeature> feature;
};

using VipGame = ShopGame<VipShop>;

TEST(VipSubscriptionPurchaseKillTest, KilledAtAnyMomentEveryChargeGrantsTheSignUpBundleAndCountsOnce) {
    PurchaseKillTest<VipShop>{
        .featureKeys = {"VipBenefits"},
        .seed = 20270104,
        .randomRounds = 12,
        .coinsPerCharge = VipSignUpCoins,
        .buyOne =
            [](VipGame& game) {
                // As the offer popup buys the plan.
                game.game.BuyThrough(
                    [&]() -> Task<> { return game.shop->feature->PurchaseAsync(21401, game.game.game.funnel); });
            },
        .checkRestart =
            [](const VipGame& restarted, const SettledPurchases& settled) {
                ASSERT_EQ(restarted.shop->feature->SubscriptionCount(), static_cast<std::int32_t>(settled.charges))
                    << "the subscriptions counted are the charges";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
