#pragma once

// A multiple-promotion feature over a manual clock, a real player record, the player's segments as a list and the
// "multiplePromotion" record served by type, with builders of promotions and offers and a store result.

#include "promotions/MultiplePromotionFeature.h"

#include "store/engine/PurchaseResult.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class PromotionSegments final : public ListedSegments {
public:
    PromotionSegments() : ListedSegments({0, 128}) {}
};

class PromotionRecords final : public TaggedRecords<MultiplePromotionConfig> {
public:
    PromotionRecords() : TaggedRecords("multiplePromotion") {}
};

// An offer of coins: id, kind, stages, coins.
MultiplePromotionOfferData PromotionOffer(std::int32_t id, MultiPromotionOfferType type = MultiPromotionOfferType::Free,
                                          std::int32_t available = 1, std::int64_t coins = 50);
// A promotion running from an hour before the test's now to a day after it, triggered by completed levels.
MultiplePromotionData Promotion(std::int32_t id, std::vector<MultiplePromotionOfferData> offers,
                                std::vector<std::int32_t> segments = {});
// A store result of the option paying `coins`, with a text payload (none: no payload).
PurchaseResult PromotionPurchase(std::int64_t coins, std::optional<std::string> payload);

struct PromotionFixture : FeatureTestWorld {
    PromotionFixture();
    ~PromotionFixture();

    void Configure(std::vector<MultiplePromotionData> promotions);
    // A started, initialized feature (its state read from the player's feature states).
    std::shared_ptr<MultiplePromotionFeature> Start();
    std::string SavedState() const;
    void SaveState(const std::string& text);
    std::int64_t UnixNow() const;

    std::shared_ptr<PromotionSegments> segments = std::make_shared<PromotionSegments>();
    std::shared_ptr<PromotionRecords> records = std::make_shared<PromotionRecords>();
    MultiplePromotionServices extra;
    // The profile's older record (null: none) and whether the feature removed it.
    Json::JsonValue legacy;
    bool legacyCleared = false;
};

} // namespace Corvella::Tillora::Testing
