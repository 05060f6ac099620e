// A child process buys the paid offer of a three-parted promotion in a loop over real files (the engine's
// preferences, the billing stand-in's ledger, the save file with the coins, the payments and the promotion's state)
// and is killed right after each step of a purchase and at random moments. After every restart each charge has
// paid the option's coins once and claimed the offer once; a team gift's charge has also asked the team service
// for the teammates' gift under its own transaction id (again after a kill before the save, with the same id).

#include "promotions/threeparted/ThreePartedPromotionFeature.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPageCollection.h"

#include "features/config/schema/StoreConfigs.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <stdexcept>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int64_t ThreePartedCoins = 80;
constexpr std::int32_t ThreePartedCampaign = 21;

// The team service of the team-gift rounds: each request's transaction id appended to a file the kill cannot undo
// (written straight to the file, no buffer of the process). Set by the test before the children fork.
std::filesystem::path teamGiftRequestsFile;

class FileTeamGifts final : public Tillora::ITeamGiftController {
public:
    Task<> CreateTeamGiftAsync(Tillora::TeamGiftOffer, Tillora::TeamGiftPurchaseInfo purchase) override {
        const std::string line = purchase.TransactionId + "\n";
        const int fd = ::open(teamGiftRequestsFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
            ::close(fd);
            if (!written) {
                throw std::runtime_error("the team gift request was not written");
            }
        }
        return Task<>::CompletedTask();
    }
};

std::set<std::string> TeamGiftRequests() {
    std::set<std::string> ids;
    std::ifstream in(teamGiftRequestsFile);
    for (std::string line; std::getline(in, line);) {
        ids.insert(line);
    }
    return ids;
}

// The promotion of one start of the game: made over the world's player before the store starts, and the consumer
// of its page, as the game's composition makes it.
template <Tillora::ThreePartedPromotionType Variant> class ThreePartedShopOf {
public:
    explicit ThreePartedShopOf(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":106,"pt":6,"n":"ThreePO","ppo":[
     {"id":10601,"gid":103,"s":0,"o":1,"n":"Three chest","up":9.99,"pandroid":"com.pellimorepob.10","pt":0,
      "b":{"skus":[1,80]}},
     {"id":10602,"gid":104,"s":0,"o":2,"n":"Gift","up":0,"pt":0,"b":{"skus":[6,1]}}]})");
        AddFeatureServices(*services, world);
        services->Add<IPurchaseManager>(std::make_shared<Features::Testing::RecordingPurchaseManager>());
        Tillora::ThreePartedPromotionCampaignDto campaign;
        campaign.id = ThreePartedCampaign;
        campaign.sg = Segments::LogicGate::And;
        campaign.vt = Variant;
        campaign.m = Tillora::AppModes::Vistara;
        campaign.offers.emplace();
        Tillora::ThreePartedPromotionOfferDto paid;
        paid.id = 1;
        paid.ppo = 103;
        Tillora::ThreePartedPromotionOfferDto gift;
        gift.id = 2;
        gift.ppo = 104;
        gift.st = true;
        campaign.offers->push_back(paid);
        campaign.offers->push_back(gift);
        Tillora::ThreePartedPromotionConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("three_po", config);

        // The store is made after the shop: the feature finds it in its context when it buys.
        Tillora::ThreePartedPromotionServices shop;
        shop.FindOption = [pages = world.pages](std::int32_t group) {
            Tillora::PaymentPageCollection::OptionPtr option;
            const std::vector<std::shared_ptr<const Segments::Segment>> all{
                Segments::Segment::FromValue(0, "", 0, true)};
            const Segments::DefaultSegmentQuery everyone(all);
            pages->GetPaymentOptions(Tillora::PaymentPageTypes::ThreePO, everyone).TryGetOptionByGroup(group, option);
            return std::shared_ptr<const Tillora::PaymentPageOption>(option);
        };
        shop.TeamGifts = std::make_shared<FileTeamGifts>();
        feature = Features::AbstractFeature::Create<Tillora::ThreePartedPromotionFeature>(
            FeatureContextOver(services, records, world), Tillora::ThreePartedPromotionFeature::DefaultOptions(), shop,
            nullptr);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        std::weak_ptr<IPurchaseConsumer> consumer = std::static_pointer_cast<IPurchaseConsumer>(feature);
        world.beforeInitialize = [consumer, services = services, &world](EnginePurchaseManager& manager) {
            manager.SetConsumer(Tillora::ThreePartedPromotionFeature::PaymentPage, consumer);
            services->Add<Tillora::IPurchasingApi>(std::static_pointer_cast<Tillora::IPurchasingApi>(world.manager));
        };
    }

    Tillora::ThreePartedPromotionOffer* Paid() const {
        const auto& campaign = feature->ActiveCampaign();
        return campaign ? campaign->GetOfferById(1) : nullptr;
    }

    std::shared_ptr<Features::Testing::RecordProvider> records = std::make_shared<Features::Testing::RecordProvider>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::ThreePartedPromotionFeature> feature;
};

using ThreePartedShop = ThreePartedShopOf<Tillora::ThreePartedPromotionType::OnePlusOne>;
using ThreePartedGame = ShopGame<ThreePartedShop>;
using TeamGiftShop = ThreePartedShopOf<Tillora::ThreePartedPromotionType::TeamGift>;
using TeamGiftGame = ShopGame<TeamGiftShop>;

// Buys the campaign's paid offer as its panel does.
template <typename Game> void BuyThePaidOffer(Game& game) {
    game.game.BuyThrough([&]() -> Task<> {
        auto* paid = game.shop->Paid();
        if (paid == nullptr) {
            throw std::runtime_error("no campaign");
        }
        return game.shop->feature->BuyOfferAsync(paid, game.game.game.funnel, "kill_test");
    });
}

TEST(ThreePartedPromotionPurchaseKillTest, KilledAtAnyMomentEveryChargeClaimsTheOfferOnceAfterTheRestart) {
    PurchaseKillTest<ThreePartedShop>{
        .featureKeys = {"ThreePO"},
        .seed = 20270102,
        .randomRounds = 12,
        .coinsPerCharge = ThreePartedCoins,
        .buyOne = BuyThePaidOffer<ThreePartedGame>,
        .checkRestart =
            [](const ThreePartedGame& restarted, const SettledPurchases& settled) {
                const auto* paid = restarted.shop->Paid();
                ASSERT_NE(paid, nullptr);
                ASSERT_EQ(paid->ClaimCounter(), static_cast<std::int32_t>(settled.charges)) << "one claim per charge";
            },
    }
        .Run();
}

TEST(ThreePartedPromotionPurchaseKillTest, KilledAtAnyMomentEveryTeamGiftChargeAsksForItsGiftUnderItsTransaction) {
    Corvella::Testing::ScratchFolder requests;
    teamGiftRequestsFile = requests.Path() / "team_gifts.txt";
    PurchaseKillTest<TeamGiftShop>{
        .featureKeys = {"ThreePO"},
        .seed = 20270103,
        .randomRounds = 12,
        .coinsPerCharge = ThreePartedCoins,
        .buyOne = BuyThePaidOffer<TeamGiftGame>,
        .checkRestart =
            [](const TeamGiftGame& restarted, const SettledPurchases& settled) {
                const auto* paid = restarted.shop->Paid();
                ASSERT_NE(paid, nullptr);
                ASSERT_EQ(paid->ClaimCounter(), static_cast<std::int32_t>(settled.charges)) << "one claim per charge";
                const std::set<std::string> charged(settled.charged.begin(), settled.charged.end());
                ASSERT_EQ(TeamGiftRequests(), charged)
                    << "each charged transaction asked for its gift, no other transaction did";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
