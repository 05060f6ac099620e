/*
 * Builds the world the personal offers' tests run in, from a fixed payment page, a "po" record and
 * the player's saved state. The constructor loads the page and an empty list of offers. Tests then
 * set the record and any saved text, and Start makes a feature that reads them through callbacks
 * into this world. Ask, Refetch and Deliver act on that feature, so they come after Start.
 * Outcomes are read back from the event lines, the saved text, the coins and the log.
 */
#include "PersonalOfferWorld.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

namespace Corvella::Tillora::Testing {

namespace {

// Each skus list is flat pairs of sku id and amount: [21,1,1,100,6,1] is one of sku 21, 100 of sku
// 1 (the coins) and one of sku 6.
const char* const PersonalOfferPagesText = R"({"pages":[
  {"id":102,"pt":2,"n":"PO","ppo":[
     {"id":10201,"gid":1,"s":0,"n":"Offer chest","pandroid":"po.one","up":1.99,"b":{"skus":[1,500]}},
     {"id":10202,"gid":2,"s":0,"n":"Big offer","sm":2,"mcp":40,"pandroid":"po.two","up":4.99,"b":{"skus":[1,1500]}},
     {"id":10203,"gid":3,"s":0,"n":"Piggy offer","pandroid":"po.three","up":0.99,"b":{"skus":[21,1,1,100,6,1]}}]}
]})";

// Keeps a missing placement apart from an empty one: no value logs "purchased 7 -", an empty
// string logs "purchased 7 " with nothing after the space.
std::string PlacementOrDash(const std::optional<std::string>& placement) {
    return placement ? *placement : std::string("-");
}

} // namespace

// The funnel is left out of the line, here and in the events below, so comparing lines doesn't
// check which funnel was passed.
void PersonalOfferEventLog::SendOfferCreated(const PersonalOffer& offer, const std::shared_ptr<const Funnel>&) {
    lines.push_back("created " + std::to_string(offer.Id()));
}

void PersonalOfferEventLog::SendIconClicked(const PersonalOffer& offer, const std::shared_ptr<const Funnel>&) {
    lines.push_back("icon " + std::to_string(offer.Id()));
}

void PersonalOfferEventLog::SendOfferOpened(const PersonalOffer& offer, const std::string& placement,
                                            const std::shared_ptr<const Funnel>&) {
    lines.push_back("opened " + std::to_string(offer.Id()) + " " + placement);
}

void PersonalOfferEventLog::SendOfferClicked(const PersonalOffer& offer, const std::string& placement,
                                             const std::shared_ptr<const Funnel>&) {
    lines.push_back("clicked " + std::to_string(offer.Id()) + " " + placement);
}

void PersonalOfferEventLog::SendOfferPurchased(const PersonalOffer& offer, const Store::PurchaseResult&,
                                               const std::optional<std::string>& placement) {
    lines.push_back("purchased " + std::to_string(offer.Id()) + " " + PlacementOrDash(placement));
}

PersonalOfferWorld::PersonalOfferWorld() {
    segments->members = {{0, 0}, {PersonalOfferFeature::FeatureSegment, 0}};
    player->SetLevel(20);
    auto provider = std::make_shared<PaymentDataProvider>();
    provider->record = ReadPaymentConfig(PersonalOfferPagesText);
    pages = std::make_shared<PaymentPageCollection>(std::make_shared<MapConfiguration>(), provider, player);
    // The collection is reset from a raw pointer to the record; the provider, which the collection
    // was also given, holds the record itself.
    pages->Reset(provider->record.get());
    // The vector type is spelled out because a bare {} would fit both overloads of Configure and
    // not compile.
    Configure(std::vector<PersonalOfferCampaignDto>{});
}

// The name and the image follow from the id, so id 7 gives "Offer 7" and "offer7"; tests can work
// out the expected image from the id alone.
PersonalOfferCampaignDto PersonalOfferWorld::OfferOf(const PersonalOfferDef& def) {
    PersonalOfferCampaignDto offer;
    offer.id = def.id;
    offer.n = "Offer " + std::to_string(def.id);
    offer.sg = Segments::LogicGate::And;
    offer.gid = def.gid;
    offer.tr = def.tr;
    offer.ppo = def.ppo;
    offer.tt = def.tt;
    offer.tc = def.tc;
    offer.r = def.r;
    offer.tx = def.tx;
    offer.l = def.l;
    offer.vt = PersonalOfferType::Default;
    offer.m = AppModes::Vistara;
    offer.img = "offer" + std::to_string(def.id);
    return offer;
}

// The record is built from scratch, so offers of an earlier call aren't carried over. The list is
// emplaced even for no offers: the record then holds an empty list, not a missing one.
void PersonalOfferWorld::Configure(std::vector<PersonalOfferCampaignDto> offers) {
    PersonalOfferConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    for (auto& offer : offers) {
        config.c->push_back(std::move(offer));
    }
    records->Set("po", config);
}

void PersonalOfferWorld::Configure(std::vector<PersonalOfferDef> offers) {
    // This local hides the fixture's `records`, so the "po" record is set through the other
    // overload.
    std::vector<PersonalOfferCampaignDto> records;
    for (const auto& def : offers) {
        records.push_back(OfferOf(def));
    }
    Configure(std::move(records));
}

std::shared_ptr<PersonalOfferFeature> PersonalOfferWorld::Start() {
    // Dropped first so that a second Start doesn't build its feature on the context of the one
    // before.
    context.reset();
    PersonalOfferServices services;
    // The page collection is captured by pointer copy, so assigning another one to `pages` needs a
    // new Start. The segments are queried at each call. The lookup's result is ignored: a group
    // without an option, such as 9, comes back as null.
    services.FindOption = [pages = pages, segments = segments](std::int32_t group) {
        PaymentPageCollection::OptionPtr option;
        pages->GetPaymentOptions(PaymentPageTypes::PO, *segments->Query()).TryGetOptionByGroup(group, option);
        return std::shared_ptr<const PaymentPageOption>(option);
    };
    services.PageOptions = [pages = pages, segments = segments] {
        std::vector<PersonalOffer::OptionPtr> options;
        for (const auto& option : pages->GetPaymentOptions(PaymentPageTypes::PO, *segments->Query())) {
            options.push_back(option);
        }
        return options;
    };
    services.FindOptionById = [pages = pages](std::int32_t id) {
        return std::shared_ptr<const PaymentPageOption>(pages->GetPaymentOption(PaymentPageTypes::PO, id));
    };
    // This callback and the next two capture the world itself. A change of `degraded` or
    // `imagesFolder` after Start is seen at the next call, and the world has to outlive any use of
    // the feature.
    services.StartPrewarm = [this](const std::string& id, const std::string& url) { prewarmed.emplace_back(id, url); };
    services.ImagesFolder = [this] { return imagesFolder; };
    services.IsDegraded = [this] { return degraded; };
    services.GameModeId = [] { return std::string("farm"); };
    feature = Features::AbstractFeature::Create<PersonalOfferFeature>(Context(), PersonalOfferFeature::DefaultOptions(),
                                                                      services, analytics);
    Pump(feature->InitializeAsync({}));
    return feature;
}

void PersonalOfferWorld::Refetch() {
    Pump(feature->FetchAsync({}));
}

std::int32_t PersonalOfferWorld::Ask(PersonalOfferTrigger trigger) {
    PersonalOfferFeature::OfferPtr offer;
    // Since 0 means no offer, the offers a test asks for need ids other than 0, which is the
    // default in PersonalOfferDef.
    return feature->TryGetOffer(trigger, Funnel::Create("test", "ask", "po"), offer) ? offer->Id() : 0;
}

std::string PersonalOfferWorld::SavedState() const {
    std::string text;
    // The result is ignored, so a player with nothing saved reads as an empty string, just like
    // one whose saved text is empty.
    player->Features().TryGetValue(PersonalOfferFeature::FeatureTag, text);
    return text;
}

void PersonalOfferWorld::Save(const std::string& text) {
    player->Features().SetValue(PersonalOfferFeature::FeatureTag, text);
}

std::int64_t PersonalOfferWorld::Coins() const {
    return player->Inventory().GetAmount(SkuId::Coins);
}

void PersonalOfferWorld::Advance(std::chrono::minutes minutes) {
    // Only the clock moves; no task is pumped here, so a test that expects a reaction has to call
    // the feature afterwards.
    clock->Advance(minutes);
}

// The coins come from the argument, not from the page: Deliver(10201, 90, ...) pays 90 although
// the page's option holds 500. The product and the other texts are the same in each delivery.
void PersonalOfferWorld::Deliver(std::int32_t optionId, std::int64_t coins, std::optional<std::string> payload) {
    Store::PurchaseResult result(optionId, "po.product", "t-po", std::string(), Funnel::Create("po", "buy", "t"),
                                 std::move(payload), Store::PurchaseFlags::None);
    auto reward = std::make_shared<SkuBundle>();
    reward->Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins));
    // The reward has to be on the result before Consume, which receives it as part of the
    // purchase.
    result.SetReward(reward);
    // The consumer is held weakly; with none registered or alive, the delivery does nothing and
    // reports nothing.
    if (const auto consumer = purchases->consumers[PersonalOfferFeature::PaymentPage].lock()) {
        consumer->Consume(result);
    }
}

std::size_t PersonalOfferWorld::Logged(const std::string& text) const {
    std::size_t count = 0;
    for (const auto& entry : logs->Entries()) {
        // Counts entries, not occurrences: a text found twice in one message adds one. Case
        // matters, and an empty text matches each entry.
        if (entry.Message.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

} // namespace Corvella::Tillora::Testing
