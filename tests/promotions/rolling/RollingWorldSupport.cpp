/*
 * Sets up the two rolling features over fakes so that a test can play one or more starts of the
 * game. A campaign built by the static helpers goes into the records through ConfigurePuzzle or
 * ConfigureShop, and only then does StartPuzzle or StartShop make a feature that reads it. Saved
 * texts and coins live in the player, which outlasts the features, so starting again over one
 * world acts as a restart. Both features share one store, one event recorder and one list of
 * prewarmed images.
 */
#include "promotions/rolling/RollingWorld.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "player/record/SkuTransactionContext.h"

#include "features/config/schema/StoreConfigs.h"

namespace Corvella::Tillora::Rolling::Testing {

namespace {

// Option ids follow page id times 100 plus group, so group 21 on page 150 is 15021. The skus are a
// flat list of SKU and amount in turn: [1,500] is 500 coins.
const char* const RollingPagesText = R"({"pages":[
  {"id":150,"pt":15,"n":"RollingPuzzle","ppo":[
     {"id":15021,"gid":21,"s":0,"mc":"rolling_step","pandroid":"rolling.step","up":2.99,"b":{"skus":[1,500]}},
     {"id":15022,"gid":22,"s":0,"pandroid":"rolling.big","up":9.99,"b":{"skus":[1,2500]}}]},
  {"id":160,"pt":16,"n":"RollingShop","ppo":[
     {"id":16031,"gid":31,"s":0,"mc":"shop_chest","pandroid":"shop.chest","up":9.99,"b":{"skus":[1,2500]}}]}
]})";

} // namespace

RollingWorld::RollingWorld() {
    auto provider = std::make_shared<Tillora::Testing::PaymentDataProvider>();
    provider->record = Tillora::Testing::ReadPaymentConfig(RollingPagesText);
    pages = std::make_shared<PaymentPageCollection>(std::make_shared<Tillora::Testing::MapConfiguration>(), provider,
                                                    player);
    // Reset gets a raw pointer; the record itself stays owned by the provider.
    pages->Reset(provider->record.get());
}

RollingPuzzleOfferCampaignDto RollingWorld::PuzzleCampaign(std::int32_t id, std::vector<RollingOfferDef> offers) {
    RollingPuzzleOfferCampaignDto campaign;
    campaign.id = id;
    campaign.n = "Rolling " + std::to_string(id);
    campaign.sg = Segments::LogicGate::And;
    campaign.tr = ThreePartedPromotionTrigger::Login;
    // Makes the optional list present even when no offers are passed, and the push_back below
    // relies on it.
    campaign.offers.emplace();
    for (const RollingOfferDef& def : offers) {
        RollingPuzzleOfferDto offer;
        offer.id = def.id;
        offer.t = def.t;
        offer.ft = def.ft;
        offer.ppo = def.ppo;
        offer.cp = def.cp;
        offer.backUrl = "rolling/back" + std::to_string(def.id) + ".png";
        // One pair of SKU and amount in a flat list; a def that leaves coins alone gives 10 of
        // them.
        offer.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), def.coins};
        campaign.offers->push_back(std::move(offer));
    }
    return campaign;
}

void RollingWorld::ConfigurePuzzle(std::vector<RollingPuzzleOfferCampaignDto> campaigns) {
    RollingPuzzleOfferConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    for (auto& campaign : campaigns) {
        config.c->push_back(std::move(campaign));
    }
    records->Set("rolling_puzzle", config);
}

RollingFeatureServices RollingWorld::Services(PaymentPageTypes type) {
    RollingFeatureServices services;
    services.Purchasing = store;
    // The page collection is copied into the lambda when the feature starts, so a test that puts
    // its own collection into pages must do it before StartPuzzle or StartShop. The segment query,
    // in contrast, is asked for anew at each lookup.
    services.FindOption = [pages = pages, segments = segments, type](std::int32_t group) {
        // Starts out null, and that is what the feature gets unless the lookup fills it in. Group
        // 21 finds option 15021 for the RollingPuzzle type.
        PaymentPageCollection::OptionPtr option;
        pages->GetPaymentOptions(type, *segments->Query()).TryGetOptionByGroup(group, option);
        return std::shared_ptr<const PaymentPageOption>(option);
    };
    // Writes into this world through its pointer, so a feature a test keeps must not prewarm
    // images once the world is gone.
    services.PrewarmImage = [this](const std::string& id, const std::string& url) { prewarmed.emplace_back(id, url); };
    services.GameModeId = [] { return std::optional<std::string>("farm"); };
    return services;
}

std::shared_ptr<RollingPuzzleFeature> RollingWorld::StartPuzzle() {
    // Clears the context held so far before Context() is asked for one below.
    context.reset();
    RollingAnalyticsServices sink;
    sink.Events = events;
    sink.GameFunnelId = [] { return std::string("game-1"); };
    // The new feature is built before the assignment lets go of the previous one, so on a second
    // start both exist for a moment.
    puzzle = Features::AbstractFeature::Create<RollingPuzzleFeature>(
        Context(), RollingPuzzleFeature::DefaultOptions(), Services(PaymentPageTypes::RollingPuzzle),
        std::make_shared<RollingPuzzleFeatureAnalytics>(sink));
    // Runs the initialization here, so callers can ask for the active campaign right after the
    // start.
    Pump(puzzle->InitializeAsync({}));
    return puzzle;
}

// Null before the first StartPuzzle, and also when the started feature has no active campaign, so
// tests check it before use.
std::shared_ptr<RollingPuzzleCampaign> RollingWorld::ActivePuzzle() const {
    return puzzle ? puzzle->ActiveCampaign() : nullptr;
}

RollingShopOfferCampaignDto RollingWorld::ShopCampaign(std::int32_t id, std::vector<SlotDef> slots) {
    RollingShopOfferCampaignDto campaign;
    campaign.id = id;
    campaign.n = "Shop " + std::to_string(id);
    campaign.sg = Segments::LogicGate::And;
    campaign.bi = "shop/bg.png";
    campaign.slots.emplace();
    for (const SlotDef& def : slots) {
        RollingShopSlotDto slot;
        slot.id = def.id;
        // Present even for a slot without offers, like the slot list itself.
        slot.offers.emplace();
        for (const RollingOfferDef& o : def.offers) {
            RollingShopOfferDto offer;
            offer.id = o.id;
            offer.t = o.t;
            offer.ft = o.ft;
            offer.ppo = o.ppo;
            offer.cp = o.cp;
            offer.backUrl = "shop/offer" + std::to_string(o.id) + ".png";
            offer.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), o.coins};
            slot.offers->push_back(std::move(offer));
        }
        campaign.slots->push_back(std::move(slot));
    }
    return campaign;
}

void RollingWorld::ConfigureShop(std::vector<RollingShopOfferCampaignDto> campaigns) {
    RollingShopOfferConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    for (auto& campaign : campaigns) {
        config.c->push_back(std::move(campaign));
    }
    records->Set("rolling_shop", config);
}

std::shared_ptr<RollingShopFeature> RollingWorld::StartShop() {
    // The same order as in StartPuzzle: context first, then the feature, then its initialization.
    context.reset();
    RollingAnalyticsServices sink;
    sink.Events = events;
    sink.GameFunnelId = [] { return std::string("game-1"); };
    shop = Features::AbstractFeature::Create<RollingShopFeature>(Context(), RollingShopFeature::DefaultOptions(),
                                                                 Services(PaymentPageTypes::RollingShop),
                                                                 std::make_shared<RollingShopFeatureAnalytics>(sink));
    Pump(shop->InitializeAsync({}));
    return shop;
}

std::shared_ptr<RollingShopCampaign> RollingWorld::ActiveShop() const {
    return shop ? shop->ActiveCampaign() : nullptr;
}

std::string RollingWorld::Saved(const std::string& key) const {
    // Stays empty when nothing is stored under the key, so a missing text and an empty one look
    // alike to the test.
    std::string text;
    player->Features().TryGetValue(key, text);
    return text;
}

// Writes to the player and not to a running feature: set a text before the start that should find
// it as saved state.
void RollingWorld::Save(const std::string& key, const std::string& text) {
    player->Features().SetValue(key, text);
}

std::int64_t RollingWorld::Amount(SkuId sku) const {
    return player->Inventory().GetAmount(sku);
}

void RollingWorld::Give(SkuId sku, std::int64_t amount) {
    player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), amount),
                            SkuTransactionContext("Test", "Test", nullptr));
}

void RollingWorld::Deliver(std::int32_t page, std::optional<std::string> payload) {
    // For page 150 the option id comes to 15021, the "rolling.step" option. The product and "t-1"
    // are the same on each call; page and payload are what a test can vary.
    Store::PurchaseResult result(page * 100 + 21, "rolling.step", "t-1", std::string(),
                                 Funnel::Create("rolling", "buy", "t"), std::move(payload), Store::PurchaseFlags::None);
    // The consumers are held weakly. With no living consumer for the page the purchase is dropped
    // without an error, so start the feature before delivering.
    if (const auto consumer = purchases->consumers[page].lock()) {
        consumer->Consume(result);
    }
}

// Matches the whole name and keeps the order in which the events were recorded.
std::vector<std::string> RollingWorld::EventsNamed(const std::string& name) const {
    std::vector<std::string> texts;
    for (const auto& event : events->Events()) {
        if (event.Name == name) {
            texts.push_back(event.ToString());
        }
    }
    return texts;
}

} // namespace Corvella::Tillora::Rolling::Testing
