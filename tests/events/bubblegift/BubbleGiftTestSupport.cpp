#include "BubbleGiftTestSupport.h"

#include "features/framework/product/FeatureContext.h"

#include "framework/core/TaskUtilities.h"

#include <algorithm>

namespace Corvella::Tillora::Testing {

GiftSegments::~GiftSegments() = default;
GiftRecords::~GiftRecords() = default;
RecordingGiftAnalytics::~RecordingGiftAnalytics() = default;

void RecordingGiftAnalytics::SendUseDefaultSettings(bool isDefault) {
    defaults.push_back(isDefault);
}

std::shared_ptr<const Segments::ISegmentQuery> GiftSegments::Query() {
    std::vector<std::shared_ptr<const Segments::Segment>> all;
    for (const auto id : members) {
        all.push_back(Segments::Segment::FromValue(id, "", 0, true));
    }
    return std::make_shared<const Segments::DefaultSegmentQuery>(all);
}

Task<std::any> GiftRecords::GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) {
    if (tag == "BubbleGift" && config) {
        return Task<std::any>::FromResult(std::any(config));
    }
    return Task<std::any>::FromResult(std::any());
}

BubbleGiftItemDto Gift(std::int32_t id, BubbleGiftOpenType openType, std::int32_t minutes, std::int64_t coins) {
    BubbleGiftItemDto gift;
    gift.gid = id;
    gift.ot = openType;
    gift.op = 20;
    gift.gdm = minutes;
    gift.imp = 1;
    gift.rw.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), coins};
    return gift;
}

BubbleGiftCampaignDto GiftCampaign(std::int32_t id, std::vector<BubbleGiftItemDto> gifts) {
    BubbleGiftCampaignDto campaign;
    campaign.id = id;
    campaign.sg = Segments::LogicGate::And;
    campaign.i = std::move(gifts);
    return campaign;
}

BubbleGiftFixture::BubbleGiftFixture() {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
    loggerFactory = factory;
    logs = recorder;
    services->Add<Logging::ILoggerFactory>(loggerFactory)
        .Add<IPlayer>(player)
        .Add<Segments::ISegmentQueryable>(segments)
        .Add<Data::IDataProvider>(records)
        .Add<IClock>(clock);
    player->SetLevel(1);
}

BubbleGiftFixture::~BubbleGiftFixture() = default;

void BubbleGiftFixture::Configure(std::vector<BubbleGiftCampaignDto> campaigns) {
    records->config = std::make_shared<BubbleGiftConfig>();
    records->config->c.emplace();
    for (auto& campaign : campaigns) {
        records->config->c->push_back(std::move(campaign));
    }
}

void BubbleGiftFixture::SetSessionTime(std::string value) {
    biProperties->Clear();
    biProperties->Add(std::make_shared<Segments::BiProperty>("session_time", std::move(value)));
}

std::shared_ptr<BubbleGiftFeature> BubbleGiftFixture::Start() {
    BubbleGiftServices giftServices = extra;
    giftServices.Analytics = analytics;
    giftServices.BiProperties = [properties = biProperties] { return properties.get(); };
    if (lastSessionEnd) {
        giftServices.LastSessionEnd = [end = *lastSessionEnd] { return end; };
    }
    auto feature = BubbleGiftFeature::Create(std::make_shared<FeatureContext>(services), std::move(giftServices));
    Pump(feature->InitializeAsync({}));
    return feature;
}

void BubbleGiftFixture::Pump(const Task<>& task) {
    RunUntilComplete(task, queue);
}

void BubbleGiftFixture::Frames(BubbleGiftFeature& feature, int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
        feature.UpdateHandler(seconds);
    }
}

std::string BubbleGiftFixture::SavedState() const {
    std::string text;
    player->Features().TryGetValue("BubbleGift", text);
    return text;
}

std::int64_t BubbleGiftFixture::Coins() const {
    return player->Inventory().GetAmount(SkuId::Coins);
}

std::size_t BubbleGiftFixture::CountOf(const std::string& message) const {
    const auto entries = logs->Entries();
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Message == message; }));
}

} // namespace Corvella::Tillora::Testing
