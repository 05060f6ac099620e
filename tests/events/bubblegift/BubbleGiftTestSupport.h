#pragma once

// A bubble-gift feature over a manual clock, a real player record, the player's segments as a list and the
// "BubbleGift" record served by tag, with helpers that build gifts and campaigns.

#include "events/bubblegift/BubbleGiftFeature.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"

#include "player/state/PlayerTestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class GiftSegments final : public Segments::ISegmentQueryable {
public:
    ~GiftSegments() override;
    std::shared_ptr<const Segments::ISegmentQuery> Query() override;
    std::vector<std::int32_t> members{0, 953};
};

class GiftRecords final : public Data::IDataProvider {
public:
    ~GiftRecords() override;
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override;
    std::shared_ptr<BubbleGiftConfig> config;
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

struct BubbleGiftFixture {
    BubbleGiftFixture();
    ~BubbleGiftFixture();

    void Configure(std::vector<BubbleGiftCampaignDto> campaigns);
    // The player's "session_time" BI property.
    void SetSessionTime(std::string value);
    // A started, initialized feature (its state restored from the player's feature states).
    std::shared_ptr<BubbleGiftFeature> Start();
    void Pump(const Task<>& task);
    // Feeds frames of the given length to the ticker, the clock moving with them.
    void Frames(BubbleGiftFeature& feature, int count, double seconds);
    std::string SavedState() const;
    std::int64_t Coins() const;
    std::size_t CountOf(const std::string& message) const;

    MainThreadQueue queue;
    SynchronizationContextScope scope{&queue};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Player2> player = MakeTestPlayer(clock);
    std::shared_ptr<GiftSegments> segments = std::make_shared<GiftSegments>();
    std::shared_ptr<GiftRecords> records = std::make_shared<GiftRecords>();
    std::shared_ptr<RecordingGiftAnalytics> analytics = std::make_shared<RecordingGiftAnalytics>();
    std::shared_ptr<Segments::BiPropertyCollection> biProperties = std::make_shared<Segments::BiPropertyCollection>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::optional<UtcTime> lastSessionEnd;
    BubbleGiftServices extra;
};

} // namespace Corvella::Tillora::Testing
