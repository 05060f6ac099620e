#include "BubbleGiftTestSupport.h"

#include "features/framework/product/FeatureContext.h"

#include "framework/core/TaskUtilities.h"

namespace Corvella::Tillora::Testing {

RecordingGiftAnalytics::~RecordingGiftAnalytics() = default;

void RecordingGiftAnalytics::SendUseDefaultSettings(bool isDefault) {
    defaults.push_back(isDefault);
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
    Serve(segments, records);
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

void BubbleGiftFixture::Frames(BubbleGiftFeature& feature, int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
        feature.UpdateHandler(seconds);
    }
}

std::string BubbleGiftFixture::SavedState() const {
    return FeatureState("BubbleGift");
}

} // namespace Corvella::Tillora::Testing
