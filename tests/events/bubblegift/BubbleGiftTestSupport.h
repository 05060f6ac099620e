#pragma once

// A bubble-gift feature over a manual clock, a real player record, the player's segments as a list and the
// "BubbleGift" record served by tag, with helpers that build gifts and campaigns.

#include "events/bubblegift/BubbleGiftFeature.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include "features/framework/product/ProductFeatureTestSupport.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class GiftSegments final : public ListedSegments {
public:
    GiftSegments() : ListedSegments({0, 953}) {}
};

class GiftRecords final : public TaggedRecords<BubbleGiftConfig> {
public:
    GiftRecords() : TaggedRecords("BubbleGift") {}
};

class RecordingGiftAnalytics final : public IBubbleGiftAnalytics {
public:
    ~RecordingGiftAnalytics() override;
    void SendUseDefaultSettings(bool isDefault) override;
    std::vector<bool> defaults;
};

// One gift: id, how it opens, its minutes, and a reward of coins.
BubbleGiftItemDto Gift(std::int32_t id, BubbleGiftOpenType openType = BubbleGiftOpenType::SoftCurrency,
                       std::int32_t minutes = 2, std::int64_t coins = 20);
BubbleGiftCampaignDto GiftCampaign(std::int32_t id, std::vector<BubbleGiftItemDto> gifts);

struct BubbleGiftFixture : FeatureTestWorld {
    BubbleGiftFixture();
    ~BubbleGiftFixture();

    void Configure(std::vector<BubbleGiftCampaignDto> campaigns);
    // The player's "session_time" BI property.
    void SetSessionTime(std::string value);
    // A started, initialized feature (its state restored from the player's feature states).
    std::shared_ptr<BubbleGiftFeature> Start();
    // Feeds frames of the given length to the ticker, the clock moving with them.
    void Frames(BubbleGiftFeature& feature, int count, double seconds);
    std::string SavedState() const;

    std::shared_ptr<GiftSegments> segments = std::make_shared<GiftSegments>();
    std::shared_ptr<GiftRecords> records = std::make_shared<GiftRecords>();
    std::shared_ptr<RecordingGiftAnalytics> analytics = std::make_shared<RecordingGiftAnalytics>();
    std::shared_ptr<Segments::BiPropertyCollection> biProperties = std::make_shared<Segments::BiPropertyCollection>();
    std::optional<UtcTime> lastSessionEnd;
    BubbleGiftServices extra;
};

} // namespace Corvella::Tillora::Testing
