/*
 * Builds the promotions, offers and store results that the promotion tests use, and runs a feature
 * over them. Configure fills the served record and SaveState writes a stored state into the
 * player's features; a feature picks them up when it starts or fetches again. Start builds a new
 * feature and pumps its initialization to the end, so calling it twice restarts the game over the
 * same player.
 */
#include "MultiplePromotionTestSupport.h"

#include "features/framework/product/FeatureContext.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora::Testing {

MultiplePromotionOfferData PromotionOffer(std::int32_t id, MultiPromotionOfferType type, std::int32_t available,
                                          std::int64_t coins) {
    MultiplePromotionOfferData offer;
    offer.Id = id;
    offer.Type = type;
    offer.Available = available;
    offer.Price = 150;
    offer.BundleId = 103;
    offer.Reward.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), coins};
    return offer;
}

MultiplePromotionData Promotion(std::int32_t id, std::vector<MultiplePromotionOfferData> offers,
                                std::vector<std::int32_t> segments) {
    // Dates are counted from the fixed test time, not from a fixture's clock, so advancing that
    // clock moves a test towards the end date.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(TestNow().time_since_epoch()).count();
    MultiplePromotionData promotion;
    promotion.Id = id;
    promotion.StartDate = now - 3600;
    promotion.EndDate = now + 86400;
    promotion.Segments = std::move(segments);
    promotion.Offers = std::move(offers);
    promotion.t = MultiplePromotionTrigger::LevelCompleted;
    promotion.IsAutoJumps = true;
    promotion.IsAutoBtlJump = true;
    return promotion;
}

PurchaseResult PromotionPurchase(std::int64_t coins, std::optional<std::string> payload) {
    // No payload gives an empty any, which is not the same as a payload holding empty text.
    PurchaseResult result(nullptr, nullptr, Funnel::CreateDefault(), payload ? std::any(*payload) : std::any(), false);
    result.SetReward(std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins)}));
    return result;
}

PromotionFixture::PromotionFixture() {
    Serve(segments, records);
    player->SetLevel(5);
}

PromotionFixture::~PromotionFixture() = default;

void PromotionFixture::Configure(std::vector<MultiplePromotionData> promotions) {
    records->config = std::make_shared<MultiplePromotionConfig>();
    records->config->Promotions = std::move(promotions);
}

std::shared_ptr<MultiplePromotionFeature> PromotionFixture::Start() {
    // Works on a copy of extra, so a test's own services are kept while the two older-record
    // callbacks are replaced. They capture the fixture, which must outlive the feature.
    MultiplePromotionServices promotionServices = extra;
    promotionServices.LegacyRecord = [this] { return legacy; };
    promotionServices.ClearLegacyRecord = [this] {
        legacy = Json::JsonValue();
        legacyCleared = true;
    };
    auto feature =
        std::make_shared<MultiplePromotionFeature>(std::make_shared<FeatureContext>(services), promotionServices);
    Pump(feature->InitializeAsync({}));
    return feature;
}

std::string PromotionFixture::SavedState() const {
    return FeatureState("MultiplePromotion");
}

void PromotionFixture::SaveState(const std::string& text) {
    player->Features().SetValue("MultiplePromotion", text);
}

std::int64_t PromotionFixture::UnixNow() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock->UtcNow().time_since_epoch()).count();
}

} // namespace Corvella::Tillora::Testing
