#pragma once

// The store offer feature over a framework context (no GoogleTest: the fuzz target builds it too) on a manual clock
// (2024-03-10 12:00 UTC) whose services hold a `StorePO` page (113): options 11301 (group 103, 2500 coins and two
// boosters, $4.99), 11302 (group 104, 500 coins), 11303 (group 105), 11304 (group 106); no option of group 107.
// Campaigns are "store_po" records made by Offer().

#include "features/framework/FrameworkTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "store/offers/StoreOfferAnalytics.h"
#include "store/offers/StoreOfferFeature.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

inline constexpr const char* StoreOfferPages = R"({"pages":[{"id":113,"pt":13,"n":"Store offers","ppo":[
  {"id":11301,"gid":103,"s":0,"o":1,"n":"Starter","up":4.99,"pandroid":"offer_a","ii":"starter_icon","b":{"skus":[1,2500,12,2,13,2]}},
  {"id":11302,"gid":104,"s":0,"o":2,"n":"Small","up":1.99,"pandroid":"offer_b","b":{"skus":[1,500]}},
  {"id":11303,"gid":105,"s":0,"o":3,"n":"Third","up":2.99,"b":{"skus":[1,700]}},
  {"id":11304,"gid":106,"s":0,"o":4,"n":"Fourth","up":3.99,"b":{"skus":[1,900]}}]}]})";

// One "store_po" campaign: trigger `trigger` (none: no trigger record), a duration, show flags and option group.
struct OfferRecord {
    std::int32_t id = 1;
    std::optional<std::string> trigger = "CLOSE_PP";
    std::int32_t xi = 0;
    std::int32_t yi = 0;
    std::uint32_t d = 3600;
    std::uint32_t cd = 0;
    PersonalOfferRepeatMode r = PersonalOfferRepeatMode::Always;
    bool sis = true;
    bool sil = true;
    std::int32_t ppo = 103;
    std::uint16_t triggerCd = 0;
};

struct StoreOfferWorld : Features::Testing::FrameworkFixture {
    StoreOfferWorld() {
        pagesProvider->record = ReadPaymentConfig(StoreOfferPages);
        pages = std::make_shared<PaymentPageCollection>(pagesConfiguration, pagesProvider, player);
        pages->Reset(pagesProvider->record.get());
        services->Add<PaymentPageCollection>(pages);
    }

    static StorePersonalOfferCampaignDto Offer(const OfferRecord& wanted) {
        StorePersonalOfferCampaignDto record;
        record.id = wanted.id;
        record.n = "Offer " + std::to_string(wanted.id);
        record.sg = Segments::LogicGate::And;
        record.s = std::vector<std::int32_t>{0};
        record.d = wanted.d;
        record.cd = wanted.cd;
        record.r = wanted.r;
        record.sis = wanted.sis;
        record.sil = wanted.sil;
        record.ppo = wanted.ppo;
        if (wanted.trigger) {
            Features::FeatureTriggerDto trigger;
            trigger.id = wanted.trigger;
            trigger.xi = wanted.xi;
            trigger.yi = wanted.yi;
            trigger.cd = wanted.triggerCd;
            record.t.emplace();
            record.t->push_back(trigger);
        }
        return record;
    }
    void Configure(const std::vector<OfferRecord>& offers) {
        StorePersonalOfferConfig config;
        config.sg = Segments::LogicGate::And;
        config.c.emplace();
        for (const auto& offer : offers) {
            config.c->push_back(Offer(offer));
        }
        records->Set("store_po", config);
    }
    // A started feature over the configured campaigns and, when given, a saved state text.
    std::shared_ptr<StoreOfferFeature> Start(std::optional<std::string> saved = std::nullopt,
                                             std::string cooldown = "[0,5]") {
        if (saved) {
            player->Features().SetValue("StoreOffer", *saved);
        }
        auto feature = Features::AbstractFeature::Create<StoreOfferFeature>(
            Context(), StoreOfferFeatureOptions(std::move(cooldown)),
            std::make_shared<StoreOfferAnalytics>(analytics, player),
            std::shared_ptr<PlayerInventory>(player, &player->Inventory()));
        Pump(feature->InitializeAsync({}));
        feature->Update();
        return feature;
    }
    // The feature's state as the framework would save it now.
    std::string Saved(StoreOfferFeature& feature) {
        feature.Update();
        std::string text;
        player->Features().TryGetValue("StoreOffer", text);
        return text;
    }
    void Advance(std::chrono::nanoseconds by) { clock->Advance(by); }
    std::vector<std::int32_t> Ids(const std::vector<StoreOfferFeature::OfferPtr>& offers) const {
        std::vector<std::int32_t> ids;
        for (const auto& offer : offers) {
            ids.push_back(offer->Id());
        }
        return ids;
    }
    // Asks the trigger and starts what it finds; the started offer's id, 0 for none.
    std::int32_t Trigger(StoreOfferFeature& feature, const std::string& trigger) {
        StoreOfferFeature::OfferPtr offer;
        if (!feature.TryGetOfferByTrigger(trigger, Funnel::CreateDefault(), offer)) {
            return 0;
        }
        return feature.TryActivateOffer(offer, Funnel::CreateDefault()) ? offer->Id() : -offer->Id();
    }
    std::vector<std::string> EventsNamed(const std::string& name) const {
        std::vector<std::string> texts;
        for (const auto& event : analytics->Events()) {
            if (event.Name == name) {
                texts.push_back(event.ToString());
            }
        }
        return texts;
    }

    std::shared_ptr<MapConfiguration> pagesConfiguration = std::make_shared<MapConfiguration>();
    std::shared_ptr<PaymentDataProvider> pagesProvider = std::make_shared<PaymentDataProvider>();
    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
};

} // namespace Corvella::Tillora::Testing
