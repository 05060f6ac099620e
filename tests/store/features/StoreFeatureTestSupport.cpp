/*
 * Puts the given pages and purchase service into a framework context, writes the "store" record,
 * then creates the feature and pumps its initialization. Services and record are in place before
 * the feature is created.
 */
#include "store/features/StoreFeatureTestSupport.h"

#include "features/framework/FrameworkTestSupport.h"
#include "store/IPurchasingApi.h"

namespace Corvella::Tillora::Testing {

std::shared_ptr<StoreFeature> MakeInitializedStoreFeature(StoreFeatureParts parts) {
    Features::Testing::FrameworkFixture fixture;
    fixture.services->Add<PaymentPageCollection>(parts.pages).Add<IPurchasingApi>(parts.purchasing);
    if (!parts.config) {
        // The default goes back into parts, so the record write below can dereference the optional
        // on both paths.
        StoreConfig config;
        config.sg = Segments::LogicGate::And;
        StoreCampaignDto campaign;
        campaign.id = 11;
        campaign.n = "Store";
        campaign.sg = Segments::LogicGate::And;
        config.c.emplace();
        config.c->push_back(campaign);
        parts.config = config;
    }
    fixture.records->Set("store", *parts.config);
    Features::FeatureOptions options;
    options.Tag = "Store";
    options.Required = true;
    auto feature = Features::AbstractFeature::Create<StoreFeature>(fixture.Context(), options, 3);
    fixture.Pump(feature->InitializeAsync({}));
    return feature;
}

} // namespace Corvella::Tillora::Testing
