/*
 * Builds a VipBenefitsFeature over fakes and keeps what it does as text lines and numbers that a
 * test can compare. The constructor parses the page text into the payment page collection and
 * listens for three messages. A test then sets campaigns with Configure, prices and subscriptions
 * with Price and SetSubscribed, and makes the feature with Start, or with Make when it runs the
 * initialization itself. Deliver hands a purchase to the consumer registered for the page. Player,
 * records and pages belong to the world, so a second Start acts as a restart over the same saved
 * state.
 */
#pragma once

// The VIP benefits feature over the framework's fakes, for the feature's and the offer's tests: a VIP page 114 with a
// weekly (11401, group 1, bundle 300 coins and tile 2), a monthly (11402, group 2, 1000 coins) and a yearly plan
// (11403, group 3, no bundle), store prices and subscription states set per option, campaigns for subscribers
// (segment 60) and for the others (segment 61; the world's player is in it), the purchases handed over as the
// purchase manager does.

#include "store/features/VipBenefitsFeature.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "player/skus/SkuId.h"

#include "framework/app/MessengerExtensions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

constexpr std::int32_t VipWorldSubscribers = 60;
constexpr std::int32_t VipWorldNotSubscribers = 61;

// The skus list alternates id and amount: [1,300,19,2] is 300 of sku 1, the coins, and 2 of sku
// 19.
inline constexpr const char* VipWorldPagesText = R"({"pages":[
  {"id":114,"pt":14,"n":"VIP","ppo":[
     {"id":11401,"gid":1,"s":0,"n":"Week","pandroid":"vip.week","up":2.99,"pt":1,"bp":0,"b":{"skus":[1,300,19,2]}},
     {"id":11402,"gid":2,"s":0,"n":"Month","pandroid":"vip.month","up":9.99,"pt":1,"bp":1,"b":{"skus":[1,1000]}},
     {"id":11403,"gid":3,"s":0,"n":"Year","pandroid":"vip.year","up":52.0,"pt":1,"bp":2}]}
]})";

// A bundle is asked by the 16-bit number of a sku, while the inventory takes the SkuId itself, so
// only the bundle calls need this cast.
inline std::uint16_t VipWorldSku(SkuId id) {
    return static_cast<std::uint16_t>(id);
}

// The store's answer for every subscription with a receipt.
class VipWorldSubscriptions final : public Store::ISubscriptionManager {
public:
    // The product is not looked at: the monthly and the yearly option report the same seven-day
    // period as the weekly one.
    std::optional<Store::SubscriptionInfo> GetSubscriptionInfo(const Store::Product&) const override {
        return Store::SubscriptionInfo{true, true, std::chrono::hours(24 * 7), TestNow() + std::chrono::hours(24 * 7)};
    }
};

// What the feature reported, one line per call.
class VipWorldEvents final : public IVipBenefitsAnalytics {
public:
    void SendOfferOpened(const VipBenefitsCampaign* campaign, const std::shared_ptr<const Funnel>&) override {
        lines.push_back("opened " + Id(campaign));
    }
    void SendOfferClicked(const PaymentPageOption*, const VipBenefitsCampaign* campaign,
                          const std::shared_ptr<const Funnel>&) override {
        lines.push_back("clicked " + Id(campaign));
    }
    void SendOfferPurchased(const Store::PurchaseResult& result, const VipBenefitsCampaign* campaign,
                            const std::shared_ptr<const Funnel>&) override {
        // Option 11401 bought under campaign 7 gives "purchased 11401 7"; without a campaign the
        // line ends in "-".
        lines.push_back("purchased " + std::to_string(result.PpOption()) + " " + Id(campaign));
    }
    void SendSubscriptionStarted(const Store::PurchaseResult& result, const VipBenefitsCampaign*,
                                 const SkuBundle& reward, bool first) override {
        // A first start with 300 coins reads "started 11401 coins 300 first". Other skus of the
        // reward and the campaign are not written, so a test that cares about them has to look
        // elsewhere.
        lines.push_back("started " + std::to_string(result.PpOption()) + " coins " +
                        std::to_string(reward.GetSkuAmount(VipWorldSku(SkuId::Coins))) + (first ? " first" : " again"));
    }
    void SendCampaignRewardCollected(const VipBenefitsCampaign* campaign, const SkuBundle&,
                                     const std::shared_ptr<const Funnel>&) override {
        lines.push_back("collected " + Id(campaign));
    }
    // Null is a valid argument here and becomes "-", which keeps the lines of calls without a
    // campaign comparable.
    static std::string Id(const VipBenefitsCampaign* campaign) {
        return campaign ? std::to_string(campaign->Id()) : std::string("-");
    }
    std::vector<std::string> lines;
};

class VipWorld : public Features::Testing::FrameworkFixture {
public:
    VipWorld() {
        auto provider = std::make_shared<PaymentDataProvider>();
        provider->record = ReadPaymentConfig(VipWorldPagesText);
        pages = std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), provider, player);
        // Reset gets a plain pointer to the record, which stays owned by the provider.
        pages->Reset(provider->record.get());
        // The player is in segments 0 and 61 but not in 60, so as long as the members stay like
        // this a campaign made for the subscribers' segment does not match.
        segments->members = {{0, 0}, {VipWorldNotSubscribers, 0}};
        // The handlers take the world as a parameter and capture nothing. They copy plain numbers
        // out of the messages, so a test can compare them long after the message is gone.
        MessengerExtensions::Register<VipSubscriptionStartedMessage>(
            *messenger, *this, [](VipWorld& w, VipSubscriptionStartedMessage& m) {
                w.started.push_back(m.Reward().GetSkuAmount(VipWorldSku(SkuId::Coins)));
            });
        MessengerExtensions::Register<VipBenefitsCampaignStartedMessage>(
            *messenger, *this, [](VipWorld& w, VipBenefitsCampaignStartedMessage& m) {
                w.campaignsStarted.push_back(m.Campaign()->Id());
            });
        MessengerExtensions::Register<VipBenefitsCampaignRewardCollectedMessage>(
            *messenger, *this, [](VipWorld& w, VipBenefitsCampaignRewardCollectedMessage& m) {
                w.collected.push_back(m.Reward().GetSkuAmount(VipWorldSku(SkuId::Coins)));
            });
    }
    // The handlers write into the vectors below. Members are destroyed after this body, so
    // unregistering here keeps a message sent while the feature goes away from reaching a vector
    // that no longer exists.
    ~VipWorld() { messenger->UnregisterAll(this); }

    static VipBenefitsCampaignDto CampaignOf(std::int32_t id, std::int32_t segment, float words) {
        VipBenefitsCampaignDto campaign;
        campaign.id = id;
        campaign.n = "vip " + std::to_string(id);
        campaign.sg = Segments::LogicGate::And;
        campaign.s = std::vector<std::int32_t>{segment};
        campaign.wgm = words;
        campaign.bm = 2;
        // Follows from the segment: true for segment 60 and false for every other one, so a caller
        // who needs another pairing changes the returned campaign.
        campaign.na = segment == VipWorldSubscribers;
        campaign.po = {1, 2};
        campaign.sp = {0, 25};
        return campaign;
    }
    void Configure(std::vector<VipBenefitsCampaignDto> campaigns) {
        VipBenefitsConfig config;
        config.sg = Segments::LogicGate::And;
        // The list is created even when no campaign is passed, so Configure({}) stores a present
        // but empty list and not a missing one.
        config.c.emplace();
        for (auto& campaign : campaigns) {
            config.c->push_back(std::move(campaign));
        }
        records->Set("vip_benefits", config);
    }
    // A new feature over the configuration and the saved state; initialized unless asked otherwise.
    std::shared_ptr<VipBenefitsFeature> Make() {
        // The new feature must not share the context of the one before. The world lets go of the
        // old feature only at the assignment below, so for a moment both exist.
        context.reset();
        feature = Features::AbstractFeature::Create<VipBenefitsFeature>(Context(), events, pages);
        return feature;
    }
    std::shared_ptr<VipBenefitsFeature> Start() {
        Make();
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    // The store's subscription state of the option (active with a receipt, else none).
    void SetSubscribed(std::int32_t optionId, bool active) { Price(optionId, "$2.99", 2.99, active); }
    // The store's product of the option at that price (its text and its value in USD).
    void Price(std::int32_t optionId, const std::string& text, double price, bool active = false) {
        // The id must be one of the options of the VIP page, because the result is used without a
        // check.
        auto option = pages->GetPaymentOption(PaymentPageTypes::VIPSubscription, optionId);
        auto product = std::make_shared<Store::Product>(
            Store::ProductDefinition{*option->ProductId(), *option->ProductId(), Store::ProductType::Subscription},
            Store::ProductMetadata{text, Decimal::FromDouble(price), "USD"});
        // The receipt is the only difference between a subscribed option and one that is merely
        // priced.
        if (active) {
            product->SetReceipt("{}");
        }
        // The option gets a raw pointer, so the world keeps the product alive; products from
        // earlier calls stay in the list too.
        products.push_back(product);
        option->SetProducts(product.get(), nullptr, &subscriptions);
    }
    // The purchase manager hands a bought option over with its bundle.
    void Deliver(std::int32_t optionId) {
        // The transaction ids run t-1, t-2 and so on, so delivering the same option twice means
        // two purchases and not one purchase repeated. The product id is the same for all options.
        Store::PurchaseResult result(optionId, "vip.product", "t-" + std::to_string(++transactions), std::string(),
                                     Funnel::Create("SubscriptionOfferPopup", "button_clicked", "VIPSubscription"),
                                     std::string(), Store::PurchaseFlags::None);
        result.SetReward(pages->GetPaymentOption(PaymentPageTypes::VIPSubscription, optionId)->Bundle());
        // The consumers are held weakly. If the feature is gone or never registered, the delivery
        // silently does nothing.
        if (const auto consumer = purchases->consumers[VipBenefitsFeature::PaymentPage].lock()) {
            consumer->Consume(result);
        }
    }
    std::string SavedState() const {
        std::string text;
        // The result is not checked: the text starts out empty, and an empty return means that
        // nothing was saved.
        player->Features().TryGetValue("VipBenefits", text);
        return text;
    }
    std::int64_t Amount(SkuId sku) const { return player->Inventory().GetAmount(sku); }
    // 0 stands for no active campaign, so campaigns in tests need other ids. A feature must have
    // been made before this is called.
    std::int32_t ActiveId() const { return feature->ActiveCampaign() ? feature->ActiveCampaign()->Id() : 0; }
    std::size_t Logged(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& entry : logs->Entries()) {
            // Counts log entries and not occurrences: an entry that holds the text twice adds one.
            count += entry.Message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<VipWorldEvents> events = std::make_shared<VipWorldEvents>();
    VipWorldSubscriptions subscriptions;
    std::vector<std::shared_ptr<Store::Product>> products;
    std::shared_ptr<VipBenefitsFeature> feature;
    // The coins of each started subscription, in the order of the messages; collected below does
    // the same for campaign rewards.
    std::vector<std::int64_t> started;
    std::vector<std::int32_t> campaignsStarted;
    std::vector<std::int64_t> collected;
    int transactions = 0;
};

} // namespace Corvella::Tillora::Testing
