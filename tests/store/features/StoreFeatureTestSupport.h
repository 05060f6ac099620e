#pragma once

// A store feature built and initialized over a framework context of fakes, for the tests of the store's action,
// popup and button: its payment pages and purchase service are the ones given, the player is in segment 0 only,
// and the "store" record holds one campaign (id 11) open for good; or the record given. The context's own
// asynchronous steps run before it is handed back. The bodies are in StoreFeatureTestSupport.cpp
// (test_store_features_support).

#include "store/features/StoreFeature.h"
#include "store/pages/PaymentPageCollection.h"

#include <memory>
#include <optional>

namespace Corvella::Tillora::Testing {

struct StoreFeatureParts {
    std::shared_ptr<PaymentPageCollection> pages;
    std::shared_ptr<IPurchasingApi> purchasing;
    // None: one campaign of no sections.
    std::optional<StoreConfig> config;
};

std::shared_ptr<StoreFeature> MakeInitializedStoreFeature(StoreFeatureParts parts);

} // namespace Corvella::Tillora::Testing
