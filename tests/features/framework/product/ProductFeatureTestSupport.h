#pragma once

// The services a product feature reads (FeatureContext), as the feature tests of many folders give them: a logger
// that records its entries, the player record, the player's segments, the records served by tag and the clock;
// a world of them over a manual clock and a real player record, with the player's segments as a list. Header
// only, so that every test folder that builds a feature's world uses it with the libraries it links already.

#include "backend/data/IDataProvider.h"
#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/ISegmentQuery.h"
#include "features/segments/Segment.h"
#include "player/skus/SkuId.h"

#include "player/state/PlayerTestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora::Testing {

// The player's segments: the ids listed, each with no priority.
class ListedSegments : public Segments::ISegmentQueryable {
public:
    explicit ListedSegments(std::vector<std::int32_t> members) : members(std::move(members)) {}
    std::shared_ptr<const Segments::ISegmentQuery> Query() override {
        std::vector<std::shared_ptr<const Segments::Segment>> all;
        for (const auto id : members) {
            all.push_back(Segments::Segment::FromValue(id, "", 0, true));
        }
        return std::make_shared<const Segments::DefaultSegmentQuery>(all);
    }
    std::vector<std::int32_t> members;
};

// Records served by tag: `config` answers its tag once set; any other tag, or none set, answers nothing.
template <typename Config> class TaggedRecords : public Data::IDataProvider {
public:
    explicit TaggedRecords(std::string tag, std::shared_ptr<Config> initial = nullptr)
        : config(std::move(initial)), tag_(std::move(tag)) {}
    using IDataProvider::GetDataAsync;
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override {
        if (tag == tag_ && config) {
            return Task<std::any>::FromResult(std::any(config));
        }
        return Task<std::any>::FromResult(std::any());
    }
    std::shared_ptr<Config> config;

private:
    std::string tag_;
};

struct FeatureLogs {
    std::shared_ptr<Logging::LoggerFactory> factory;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
};

// Adds a feature's services to `services`: a logger factory recording from `level` on, the player, the segments,
// the records and the clock. Answers the logger factory and its recorder.
inline FeatureLogs ServeFeature(ServiceRegistry& services, std::shared_ptr<IPlayer> player,
                                std::shared_ptr<IClock> clock, std::shared_ptr<Segments::ISegmentQueryable> segments,
                                std::shared_ptr<Data::IDataProvider> records,
                                Logging::LogLevel level = Logging::LogLevel::Warning) {
    auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(level, clock);
    services.Add<Logging::ILoggerFactory>(factory)
        .Add<IPlayer>(std::move(player))
        .Add<Segments::ISegmentQueryable>(std::move(segments))
        .Add<Data::IDataProvider>(std::move(records))
        .Add<IClock>(std::move(clock));
    return FeatureLogs{.factory = factory, .recorder = recorder};
}

// A feature's world on this thread's main-thread queue, over a manual clock at TestNow() and a real player record;
// Serve adds the test's segments and records with the rest, every entry logged.
struct FeatureTestWorld {
    FeatureTestWorld() = default;
    FeatureTestWorld(const FeatureTestWorld&) = delete;
    FeatureTestWorld& operator=(const FeatureTestWorld&) = delete;

    void Serve(std::shared_ptr<Segments::ISegmentQueryable> segments, std::shared_ptr<Data::IDataProvider> records) {
        FeatureLogs made =
            ServeFeature(*services, player, clock, std::move(segments), std::move(records), Logging::LogLevel::Trace);
        loggerFactory = std::move(made.factory);
        logs = std::move(made.recorder);
    }
    template <typename T> void Pump(const Task<T>& task) { RunUntilComplete(task, queue); }
    // The feature state the player record keeps under `key` (empty: none).
    std::string FeatureState(std::string_view key) const {
        std::string text;
        player->Features().TryGetValue(key, text);
        return text;
    }
    std::int64_t Coins() const { return player->Inventory().GetAmount(SkuId::Coins); }
    // How many entries, or whether any entry, logged exactly this message.
    std::size_t CountOf(const std::string& message) const {
        const auto entries = logs->Entries();
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.Message == message; }));
    }
    bool Logged(const std::string& message) const { return CountOf(message) > 0; }

    MainThreadQueue queue;
    SynchronizationContextScope scope{&queue};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Player2> player = MakeTestPlayer(clock);
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
};

} // namespace Corvella::Tillora::Testing
