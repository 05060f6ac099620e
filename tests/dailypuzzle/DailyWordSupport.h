#pragma once

// A daily word feature over a fake clock, player, segments, configuration and word-list source, for the tests,
// the fuzz target and the benchmarks.

#include "dailypuzzle/model/DailyWordFeature.h"

#include "features/segments/ISegmentQuery.h"
#include "player/state/Player2.h"

#include "support/AnalyticsEventLines.h"

#include "backend/data/IDataProvider.h"
#include "framework/app/ServiceRegistry.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

class DailyWordSegments final : public Segments::ISegmentQueryable {
public:
    std::shared_ptr<const Segments::ISegmentQuery> Query() override;
    std::vector<std::int32_t> members{0, DailyWordFeature::Segment};
    // Priorities of member segments (0 when not listed).
    std::map<std::int32_t, std::int32_t> priorities;
};

class DailyWordRecords final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override;
    std::shared_ptr<DailyWordConfig> config = std::make_shared<DailyWordConfig>();
    // The calendar's configuration ("dailyWordCalendar"); none answers nothing.
    std::shared_ptr<DailyWordCalendarConfig> calendar;
};

// Word lists by file; with `hold` set, every load waits until Finish is called for it, in order.
class FakeDailyWordTextSource final : public IDailyWordTextSource {
public:
    Task<std::string> LoadTextAsync(std::string file, CancellationToken) override;
    // Ends the oldest waiting load with the file's text.
    void FinishNext();

    std::map<std::string, std::string> files;
    std::vector<std::string> requested;
    bool hold = false;

private:
    std::vector<std::pair<std::string, std::shared_ptr<TaskCompletionSource<std::string>>>> waiting_;
};

// A puzzle record: rows, hammers, a price in coins for an extra row and a reward of coins.
DailyWordDto DailyWordRecord(std::int32_t id, std::int64_t start, std::int64_t end, std::string word,
                             std::int32_t rows = 6, std::int32_t hammers = 2, std::int32_t price = 100,
                             std::int64_t rewardCoins = 50);

// The "en" keyboard Q-P, A-L, Z-M and the list of five-letter words at "dailyword/en_5.txt".
std::shared_ptr<const DailyWordLocalizationAssetsSo> EnglishDailyWordAssets();

class DailyWordWorld {
public:
    DailyWordWorld();
    ~DailyWordWorld();

    std::int64_t Now() const { return clock->UnixSecondsNow(); }
    // Midnight (UTC) of today.
    std::int64_t Today() const { return Now() / 86400 * 86400; }
    std::shared_ptr<DailyWordFeature> Make(std::shared_ptr<const DailyWordLocalizationAssetsSo> assets = nullptr);
    // Makes the feature and initializes it (configuration, then the saved state).
    std::shared_ptr<DailyWordFeature> Start(std::shared_ptr<const DailyWordLocalizationAssetsSo> assets = nullptr);
    // A new feature over the same player: the saved state is read again.
    std::shared_ptr<DailyWordFeature> Restart() { return Start(assets); }
    template <typename T> void Pump(const Task<T>& task) { RunUntilComplete(task, queue); }
    std::string SavedState() const;
    void SetSavedState(const std::string& json);
    std::int64_t Balance(SkuId sku) const;
    bool Logged(const std::string& fragment) const;

    MainThreadQueue queue;
    SynchronizationContextScope scope{&queue};
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Player2> player;
    std::shared_ptr<DailyWordSegments> segments = std::make_shared<DailyWordSegments>();
    std::shared_ptr<DailyWordRecords> records = std::make_shared<DailyWordRecords>();
    std::shared_ptr<FakeDailyWordTextSource> texts = std::make_shared<FakeDailyWordTextSource>();
    std::shared_ptr<const DailyWordLocalizationAssetsSo> assets;
    // The events the feature sends, each as one line.
    std::shared_ptr<Analytics::Testing::AnalyticsEventLines> events =
        std::make_shared<Analytics::Testing::AnalyticsEventLines>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<FeatureContext> context;
};

} // namespace Corvella::Tillora::Testing
