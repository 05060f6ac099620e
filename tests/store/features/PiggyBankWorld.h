#pragma once

// The game's piggy bank over a framework context of fakes, for the piggy's feature, actions and screens: a
// "piggy_bank" record of one campaign (id 1) whose piggies and data entries the test gives, the feature's own data
// entries, and a store feature over a "Piggy2" page (112) of two options: 11201 (group 11201, 4.99, bundle of 500
// coins and one BombH) and 11202 (group 11202, no bundle), stood in for around now by 11203 (9.99, on sale as a
// was-price from 6.99).

#include "store/features/PiggyBankAnalytics.h"
#include "store/features/StoreFeatureTestSupport.h"
#include "store/features/TilloraPiggyBankFeature.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "features/framework/FrameworkTestSupport.h"
#include "player/skus/SkuId.h"
#include "store/engine/PurchasingApiTestSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

struct PiggyBankWorldPiggy {
    std::int32_t cap = 0, sc = 0, ppo = 0;
    std::vector<std::int64_t> reward;
};

inline std::string PiggyBankWorldPages() {
    const auto at = [](long offset) { return std::to_string(NowSeconds() + offset); };
    return R"({"pages":[{"id":112,"pt":12,"ppo":[
       {"id":11201,"gid":11201,"s":0,"o":1,"n":"Piggy","up":4.99,"pandroid":"piggy_1","b":{"skus":[1,500,7,1]}},
       {"id":11202,"gid":11202,"s":0,"o":2,"n":"Big piggy","up":6.99,"pandroid":"piggy_2_old"}],"ppoo":[
       {"id":11203,"gid":11202,"s":0,"o":2,"n":"Big piggy","up":9.99,"up0":6.99,"sm":1,"st":)" +
           at(-100) + R"(,"et":)" + at(100000) + R"(,"pandroid":"piggy_2","pandroid0":"piggy_2_old"}]}]})";
}

struct PiggyBankWorld : Features::Testing::FrameworkFixture {
    PiggyBankWorld() {
        pages.provider->record = ReadPaymentConfig(PiggyBankWorldPages());
        pages.pages->Reset(pages.provider->record.get());
        store = MakeInitializedStoreFeature({pages.pages, purchasing, std::nullopt});
    }

    // One campaign of these piggies (each with 100 coins a level) with the campaign's and the feature's data
    // entries as key, value, key, value, ...
    void Configure(const std::vector<PiggyBankWorldPiggy>& piggies, std::vector<std::string> featureData = {},
                   std::vector<std::string> campaignData = {}) {
        PiggyBankCampaignDto campaign;
        campaign.id = 1;
        campaign.n = "Piggy";
        campaign.sg = Segments::LogicGate::And;
        if (!campaignData.empty()) {
            campaign.dx = std::move(campaignData);
        }
        campaign.p.emplace();
        for (const PiggyBankWorldPiggy& def : piggies) {
            PiggyBankDto piggy;
            piggy.cap = def.cap;
            piggy.cl = 100;
            piggy.sc = def.sc;
            piggy.ppo = def.ppo;
            piggy.r.skus = def.reward;
            campaign.p->push_back(std::move(piggy));
        }
        PiggyBankConfig config;
        config.sg = Segments::LogicGate::And;
        if (!featureData.empty()) {
            config.dx = std::move(featureData);
        }
        config.c.emplace();
        config.c->push_back(std::move(campaign));
        records->Set("piggy_bank", config);
    }

    std::shared_ptr<TilloraPiggyBankFeature> Start(std::shared_ptr<IPiggyBankAnalytics> analytics = nullptr) {
        context.reset();
        feature = Features::AbstractFeature::Create<TilloraPiggyBankFeature>(
            Context(), TilloraPiggyBankFeature::DefaultOptions(), std::move(analytics));
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    std::shared_ptr<PiggyBank> Current() const {
        std::shared_ptr<PiggyBank> piggy;
        return feature && feature->TryGetPiggy(piggy) ? piggy : nullptr;
    }
    void Give(SkuId sku, std::int64_t amount) {
        player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(sku), amount),
                                SkuTransactionContext("Test", "Test", nullptr));
    }

    PaymentPagesFixture pages;
    std::shared_ptr<FakePurchasingApi> purchasing = std::make_shared<FakePurchasingApi>();
    std::shared_ptr<StoreFeature> store;
    std::shared_ptr<TilloraPiggyBankFeature> feature;
};

} // namespace Corvella::Tillora::Testing
