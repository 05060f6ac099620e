#include "MultiplePromotionTestSupport.h"

#include "features/framework/product/FeatureContext.h"
#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "framework/core/TaskUtilities.h"

#include <algorithm>

namespace Corvella::Tillora::Testing {

PromotionSegments::~PromotionSegments() = default;
PromotionRecords::~PromotionRecords() = default;

std::shared_ptr<const Segments::ISegmentQuery> PromotionSegments::Query() {
    std::vector<std::shared_ptr<const Segments::Segment>> all;
    for (const auto id : members) {
        all.push_back(Segments::Segment::FromValue(id, "", 0, true));
    }
    return std::make_shared<const Segments::DefaultSegmentQuery>(all);
}

Task<std::any> PromotionRecords::GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) {
    if (tag == "multiplePromotion" && config) {
        return Task<std::any>::FromResult(std::any(config));
    }
    return Task<std::any>::FromResult(std::any());
}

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
    PurchaseResult result(nullptr, nullptr, Funnel::CreateDefault(), payload ? std::any(*payload) : std::any(), false);
    result.SetReward(std::make_shared<SkuBundle>(SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), coins)}));
    return result;
}

PromotionFixture::PromotionFixture() {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
    loggerFactory = factory;
    logs = recorder;
    services->Add<Logging::ILoggerFactory>(loggerFactory)
        .Add<IPlayer>(player)
        .Add<Segments::ISegmentQueryable>(segments)
        .Add<Data::IDataProvider>(records)
        .Add<IClock>(clock);
    player->SetLevel(5);
}

PromotionFixture::~PromotionFixture() = default;

void PromotionFixture::Configure(std::vector<MultiplePromotionData> promotions) {
    records->config = std::make_shared<MultiplePromotionConfig>();
    records->config->Promotions = std::move(promotions);
}

std::shared_ptr<MultiplePromotionFeature> PromotionFixture::Start() {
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

void PromotionFixture::Pump(const Task<>& task) {
    RunUntilComplete(task, queue);
}

std::string PromotionFixture::SavedState() const {
    std::string text;
    player->Features().TryGetValue("MultiplePromotion", text);
    return text;
}

void PromotionFixture::SaveState(const std::string& text) {
    player->Features().SetValue("MultiplePromotion", text);
}

std::int64_t PromotionFixture::Coins() const {
    return player->Inventory().GetAmount(SkuId::Coins);
}

bool PromotionFixture::Logged(const std::string& message) const {
    const auto entries = logs->Entries();
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.Message == message; });
}

std::int64_t PromotionFixture::UnixNow() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock->UtcNow().time_since_epoch()).count();
}

} // namespace Corvella::Tillora::Testing
