/*
 * Builds the world the three-parted promotion tests run in: payment options come from a JSON text,
 * campaigns from the configuration records, and progress from the player's feature store. A test
 * usually configures campaigns, saves a state if it needs one, and then starts a feature, which is
 * wired to the store script and the recorders. Option lookups go through one shared page
 * collection, so replacing its pages also changes what a running feature finds. Purchases are
 * handed straight to the registered consumer of the payment page, and the results are read back
 * from the player, the active campaign and the recorders.
 */
#include "promotions/threeparted/ThreePartedWorld.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora::Testing {

namespace {

// Offers find an option by its "gid", not by its "id". The "skus" list alternates SKU and amount:
// [1,1000] is 1000 coins, and the twelve numbers of group 15 make six pairs.
const char* const PagesText = R"({"pages":[
  {"id":60,"pt":6,"n":"ThreePO","ppo":[
     {"id":6011,"gid":11,"s":0,"mc":"three_paid","pandroid":"three.paid","up":9.99,"b":{"skus":[1,1000]}},
     {"id":6012,"gid":12,"s":0,"pandroid":"three.gift","up":0,"b":{"skus":[1,100]}},
     {"id":6013,"gid":13,"s":0,"pandroid":"three.gift2","up":0,"b":{"skus":[6,1]}},
     {"id":6014,"gid":14,"s":0,"pandroid":"three.empty","up":0},
     {"id":6015,"gid":15,"s":0,"pandroid":"three.six","up":4.99,"b":{"skus":[1,10,6,1,7,1,8,1,9,1,10,1]}}]}
]})";

} // namespace

ThreePartedWorld::ThreePartedWorld() {
    auto provider = std::make_shared<PaymentDataProvider>();
    provider->record = ReadPaymentConfig(PagesText);
    pages = std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), provider, player);
    pages->Reset(provider->record.get());
}

void ThreePartedWorld::UsePages(const std::string& text) {
    const auto config = ReadPaymentConfig(text);
    pages->Reset(config.get());
}

// The offer list is created even when no offers are given, so the campaign then has an empty list,
// not an absent one.
ThreePartedPromotionCampaignDto ThreePartedWorld::CampaignOf(std::int32_t id, ThreePartedPromotionType type,
                                                             std::vector<ThreeOfferDef> offers) {
    ThreePartedPromotionCampaignDto campaign;
    campaign.id = id;
    campaign.n = "Three " + std::to_string(id);
    campaign.sg = Segments::LogicGate::And;
    campaign.vt = type;
    campaign.m = AppModes::Vistara;
    campaign.tr = ThreePartedPromotionTrigger::LevelCompleted;
    campaign.offers.emplace();
    for (const ThreeOfferDef& def : offers) {
        ThreePartedPromotionOfferDto offer;
        offer.id = def.id;
        offer.ppo = def.ppo;
        offer.st = def.st;
        offer.t = def.t;
        // The id makes each image address distinct: offer 2 gets "three/back2.png", which tells
        // the prewarmed images apart.
        offer.backUrl = "three/back" + std::to_string(def.id) + ".png";
        campaign.offers->push_back(std::move(offer));
    }
    return campaign;
}

void ThreePartedWorld::Configure(std::vector<ThreePartedPromotionCampaignDto> campaigns) {
    ThreePartedPromotionConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    for (auto& campaign : campaigns) {
        config.c->push_back(std::move(campaign));
    }
    records->Set("three_po", config);
}

std::shared_ptr<ThreePartedPromotionFeature> ThreePartedWorld::Start() {
    // Dropped before Context() is called below, so that a second start does not reuse the context
    // of the first.
    context.reset();
    ThreePartedPromotionServices services;
    services.Purchasing = store;
    // The segments are queried on each call, so a lookup follows their current state. A group
    // without an option gives null.
    services.FindOption = [pages = pages, segments = segments](std::int32_t group) {
        PaymentPageCollection::OptionPtr option;
        pages->GetPaymentOptions(PaymentPageTypes::ThreePO, *segments->Query()).TryGetOptionByGroup(group, option);
        return std::shared_ptr<const PaymentPageOption>(option);
    };
    // Holds the world itself, so the feature must not prewarm images after the world is gone. The
    // list keeps growing over several starts.
    services.PrewarmImage = [this](const std::string& id, const std::string& url) { prewarmed.emplace_back(id, url); };
    services.GameModeId = [] { return std::optional<std::string>("farm"); };
    // Read only here: a test that wants another team service sets it before starting.
    services.TeamGifts = teamGiftService ? teamGiftService : teamGifts;
    ThreePartedPromotionAnalyticsServices sink;
    sink.Events = events;
    sink.GameFunnelId = [] { return std::string("game-1"); };
    sink.Segments = segments;
    // Every event gets the same id, so tests can't tell events apart by it.
    sink.NewEventId = [] { return std::string(32, 'e'); };
    feature = Features::AbstractFeature::Create<ThreePartedPromotionFeature>(
        Context(), ThreePartedPromotionFeature::DefaultOptions(), services,
        std::make_shared<ThreePartedPromotionAnalytics>(sink));
    Pump(feature->InitializeAsync({}));
    return feature;
}

std::shared_ptr<ThreePartedPromotionCampaign> ThreePartedWorld::Active() const {
    return feature ? feature->ActiveCampaign() : nullptr;
}

// Reads the key that Save writes; the text is empty when nothing was saved.
std::string ThreePartedWorld::SavedState() const {
    std::string text;
    player->Features().TryGetValue("ThreePO", text);
    return text;
}

void ThreePartedWorld::Save(const std::string& text) {
    player->Features().SetValue("ThreePO", text);
}

std::int64_t ThreePartedWorld::Amount(SkuId sku) const {
    return player->Inventory().GetAmount(sku);
}

void ThreePartedWorld::Give(SkuId sku, std::int64_t amount) {
    player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), amount),
                            SkuTransactionContext("Test", "Test", nullptr));
}

// The result always names option 6011, whatever the payload or coins. Two calls with the default
// transaction id deliver the same transaction twice, and the funnel id follows it: "t-1" gives
// "f-t-1".
void ThreePartedWorld::Deliver(std::optional<std::string> payload, std::int64_t coins,
                               const std::string& transactionId) {
    Store::PurchaseResult result(6011, "three.paid", transactionId, std::string(),
                                 Funnel::CreateExplicit("f-" + transactionId, "three", "buy", "t"), std::move(payload),
                                 Store::PurchaseFlags::None);
    auto reward = std::make_shared<SkuBundle>();
    reward->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins));
    result.SetReward(reward);
    // The consumer is held weakly; if it is gone, the delivery does nothing.
    if (const auto consumer = purchases->consumers[ThreePartedPromotionFeature::PaymentPage].lock()) {
        consumer->Consume(result);
    }
}

// An unlocked offer followed by two locked ones reads "ULL". No active campaign gives an empty
// text, as does a campaign without offers.
std::string ThreePartedWorld::Locks() const {
    std::string text;
    if (const auto campaign = Active()) {
        for (const auto& offer : campaign->Offers()) {
            text += offer->IsLocked() ? 'L' : 'U';
        }
    }
    return text;
}

} // namespace Corvella::Tillora::Testing
