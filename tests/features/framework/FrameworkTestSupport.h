/*
 * Supplies the framework's tests with a feature context whose surroundings the test controls. The
 * fixture registers its fakes as services and keeps shared pointers to the same objects, so a test
 * can change segments or records and read logs, downloads or purchases while the feature uses
 * them. Context() builds one context on first use and returns it from then on. Asynchronous steps
 * run when the test pumps the queue, and time moves when it advances the manual clock.
 */
#pragma once

// A feature context over fakes for the framework's tests: a manual clock, the player's segments as a
// settable list, a real player record, records served by tag, a recording logger and a main-thread queue
// that runs the features' asynchronous steps.

#include "analytics/NullAnalyticsProvider.h"
#include "backend/data/IDataProvider.h"
#include "features/framework/AbstractFeature.h"
#include "features/framework/FeatureContext.h"
#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"

#include "player/state/PlayerTestSupport.h"

#include "framework/app/ServiceRegistry.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Features::Testing {

// The player's segments as {id, priority} pairs; 0 ("All") is a member unless removed.
class FakeSegments final : public Segments::ISegmentQueryable {
public:
    // Builds a new query from the current members on each call, so a change to the list is seen by
    // later queries and not by those already handed out.
    std::shared_ptr<const Segments::ISegmentQuery> Query() override {
        std::vector<std::shared_ptr<const Segments::Segment>> segments;
        for (const auto& [id, priority] : members) {
            segments.push_back(Segments::Segment::FromValue(id, "", priority, true));
        }
        return std::make_shared<const Segments::DefaultSegmentQuery>(segments);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> members{{0, 0}};
};

// Records by tag.
class RecordProvider final : public Data::IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    // The requested data type is ignored. An unknown tag completes with an empty value instead of
    // failing, which is how a test presents a feature without a record.
    Task<std::any> GetDataAsync(std::string tag, const Data::DataType&, CancellationToken) override {
        const auto found = records.find(tag);
        return Task<std::any>::FromResult(found == records.end() ? std::any() : found->second);
    }
    // The value is held as a shared pointer to non-const T, and a reader must ask std::any for
    // exactly that type. Setting a tag again replaces its record.
    template <typename T> void Set(const std::string& tag, T record) {
        records[tag] = std::make_shared<T>(std::move(record));
    }
    std::map<std::string, std::any> records;
};

using NoAnalytics = Analytics::NullAnalyticsProvider;

class NoContent final : public Assets::IContentProvider {};

class DownloadRecorder final : public Assets::IAssetProvider {
public:
    // Completes at once with a null asset, so loading does not fail but yields nothing.
    Task<std::shared_ptr<const Engine::Asset>> GetAssetAsync(std::string, AssetTypeTest, CancellationToken) override {
        return Task<std::shared_ptr<const Engine::Asset>>::FromResult(nullptr);
    }
    // Notes the key and completes at once. Repeated downloads of one key show up as repeated
    // entries.
    Task<> DownloadAsync(std::string key, CancellationToken) override {
        downloads.push_back(key);
        return Task<>::CompletedTask();
    }
    void Release(const std::shared_ptr<const Engine::Asset>&) override {}
    std::vector<std::string> downloads;
};

class EmptyConfiguration final : public IConfiguration {
public:
    // Reports each key as missing and leaves the caller's output string untouched.
    bool TryGetValue(std::string_view, std::string&) const override { return false; }
};

class PassThroughUrls final : public IUrlResolver {
public:
    std::string Resolve(const std::string& path) const override { return "https://content.test/" + path; }
};

// Remembers the consumer of each page and the purchases asked for.
class RecordingPurchaseManager final : public Store::IPurchaseManager {
public:
    // Holds the consumer weakly, so a registered feature is not kept alive by the fake. A later
    // consumer for the same page replaces the earlier one.
    void SetConsumer(std::int32_t page, std::weak_ptr<Store::IPurchaseConsumer> consumer) override {
        consumers[page] = std::move(consumer);
    }
    // Notes the request and completes at once with a default result. No consumer is told; a test
    // that wants a delivery calls Deliver itself.
    Task<Store::PurchaseResult> PurchaseAsync(std::int32_t option, std::shared_ptr<const Funnel>,
                                              std::optional<std::string> payload, CancellationToken) override {
        asked.emplace_back(option, std::move(payload));
        return Task<Store::PurchaseResult>::FromResult(Store::PurchaseResult{});
    }
    void Deliver(std::int32_t page, const std::string& product) {
        // Indexing an unknown page inserts an empty weak pointer, whose lock yields null. A page
        // without a consumer, or whose consumer is gone, therefore drops the delivery silently.
        if (auto consumer = consumers[page].lock()) {
            // The third argument is derived from the product: "gems" gives "t-gems". Delivering
            // one product twice thus repeats it.
            consumer->Consume(Store::PurchaseResult(page, product, "t-" + product, std::string(), nullptr, std::nullopt,
                                                    Store::PurchaseFlags::None));
        }
    }
    std::map<std::int32_t, std::weak_ptr<Store::IPurchaseConsumer>> consumers;
    // The options bought, with their payloads, in order.
    std::vector<std::pair<std::int32_t, std::optional<std::string>>> asked;
};

struct FrameworkFixture {
    // Runs after the member initializers, so the clock and the fakes exist already; the logger
    // factory and the player, which depend on the clock, are made here and then registered with
    // the rest.
    FrameworkFixture() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace, clock);
        loggerFactory = factory;
        logs = recorder;
        player = Tillora::Testing::MakeTestPlayer(clock);
        // The serializer is a process-wide instance, so it is wrapped in a shared pointer that
        // owns nothing and will not delete it.
        services->Add<Logging::ILoggerFactory>(loggerFactory)
            .Add<IObjectSerializer>(
                std::shared_ptr<IObjectSerializer>(std::shared_ptr<void>(), &JsonObjectSerializer::Instance()))
            .Add<IConfiguration>(std::make_shared<EmptyConfiguration>())
            .Add<Segments::ISegmentQueryable>(segments)
            .Add<Tillora::IPlayer>(player)
            .Add<Analytics::IAnalyticsProvider>(std::make_shared<NoAnalytics>())
            .Add<Assets::IContentProvider>(std::make_shared<NoContent>())
            .Add<Assets::IAssetProvider>(assets)
            .Add<Store::IPurchaseManager>(purchases)
            .Add<IClock>(clock);
    }

    // Built on first call, so a test can prepare the fakes beforehand. Features made in one test
    // share this context, its messenger and its purchase manager.
    std::shared_ptr<FeatureContext> Context() {
        if (!context) {
            context = std::make_shared<FeatureContext>(services, records, std::make_shared<PassThroughUrls>(),
                                                       std::make_shared<PassThroughUrls>(), timeProvider, messenger);
        }
        return context;
    }

    // Runs queued steps until the given task completes; a task waiting for something the test has
    // not yet supplied must be settled first.
    template <typename T> void Pump(const Task<T>& task) { RunUntilComplete(task, queue); }

    // The messages logged under the category.
    std::vector<std::string> Messages(const std::string& category) const {
        std::vector<std::string> messages;
        for (const auto& entry : logs->Entries()) {
            if (entry.Category == category) {
                messages.push_back(entry.Message);
            }
        }
        return messages;
    }
    // Counts exact matches of the whole message text within one category.
    std::size_t CountOf(const std::string& category, const std::string& message) const {
        const auto all = Messages(category);
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), message));
    }

    // Declared first because the scope below takes its address. Destruction runs in reverse, so
    // the context and the services go before the scope, and the scope before the queue.
    MainThreadQueue queue;
    SynchronizationContextScope scope{&queue};
    // Must stay above the time provider, whose initializer reads it. The logger, the player and
    // the registered clock service also share it, so one advance moves time for all of them.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Tillora::Testing::TestNow());
    std::shared_ptr<UtcTimeProvider> timeProvider = std::make_shared<UtcTimeProvider>(clock);
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Tillora::Player2> player;
    std::shared_ptr<FakeSegments> segments = std::make_shared<FakeSegments>();
    std::shared_ptr<RecordProvider> records = std::make_shared<RecordProvider>();
    std::shared_ptr<DownloadRecorder> assets = std::make_shared<DownloadRecorder>();
    std::shared_ptr<RecordingPurchaseManager> purchases = std::make_shared<RecordingPurchaseManager>();
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<FeatureContext> context;
};

} // namespace Corvella::Features::Testing
