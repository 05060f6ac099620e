// The analytics hot paths, with their goals: building an event of five parameters and sending it to a logger
// that drops it (under 150 ns, nothing allocated once the pooled lists are warm: "allocs"); the event manager's
// fan-out of one event to three destinations that drop it (under 400 ns); the attribution provider's
// translation of "coins_spent" into its band (under 300 ns).

#include "common/AllocationCounter.h"

#include "analytics/app/AnalyticsAppTestSupport.h"
#include "player/state/PlayerTestSupport.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/NullAnalyticsProvider.h"
#include "analytics/app/CVEventManager.h"
#include "analytics/app/SingularAnalyticsImpl.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/NullLogger.h"
#include "platform/attribution/AttributionSdk.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Corvella;

// An attribution SDK that takes every call and keeps nothing.
class DroppingSdk final : public Attribution::IAttributionSdk {
public:
    void SetCustomUserId(const std::string&) override {}
    void UnsetCustomUserId() override {}
    bool SetGlobalProperty(const std::string&, const std::string&, bool) override { return true; }
    // Reading the size through DoNotOptimize gives each event call a result the compiler must
    // produce, so the call cannot be removed as having no effect. The overloads below do the same
    // with their attributes or key list.
    void Event(const std::string& name) override { benchmark::DoNotOptimize(name.size()); }
    void Event(const std::string& name, const Attribution::AttributionMap& attributes) override {
        benchmark::DoNotOptimize(name.size() + attributes.size());
    }
    void EventWithArgs(const std::string& name, const std::vector<std::string>& keysAndValues) override {
        benchmark::DoNotOptimize(name.size() + keysAndValues.size());
    }
    void InAppPurchase(const std::string&, const Attribution::AttributionProduct&, const Attribution::AttributionMap&,
                       bool) override {}
    void AdRevenue(const Attribution::AttributionAdData&) override {}
    void CustomRevenue(const std::string&, const std::string&, double) override {}
    void SetLinkHandler(Attribution::IAttributionLinkHandler*) override {}
};

// Stands at the end of the builder's path and reads only the parameter count, so the time measured
// is that of building and handing over. The using-declaration keeps base overloads of LogEvent
// visible, which the override alone would hide.
class DroppingLogger final : public Analytics::IAnalyticsEventLogger {
public:
    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent& eventData) override {
        benchmark::DoNotOptimize(eventData.Parameters().size());
    }
};

void BM_BuildAndSendFiveParameters(benchmark::State& state) {
    DroppingLogger logger;
    const std::string levelId = "level_0012_a";
    // The whole chain sits in one lambda so that the warm-up and the timed loop run exactly the
    // same code. The string for "level_id" is made outside it, so its construction is neither
    // timed nor counted.
    const auto send = [&] {
        Analytics::AnalyticsExtensions::GetEventBuilder(logger, "level_started")
            .AddParameter("level_config_id", 12)
            .AddParameter("level_id", levelId)
            .AddParameter("purchase_funnel_id", "3f2a1c0e9b8d7a6f5e4d3c2b1a09f8e7")
            .AddParameter("is_first_try", true)
            .AddParameter("time_since_start", 12.5)
            .Send();
    };
    // One send before the loop fills the pooled lists. Without it the first iteration's
    // allocations would show up in "allocs".
    send();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The count is read directly around the send, so only what this thread allocates inside it
        // is added. Both reads fall within the timed region and are a small part of the reported
        // time.
        const auto before = Bench::ThreadAllocationCount();
        send();
        allocations += Bench::ThreadAllocationCount() - before;
    }
    // kAvgIterations divides the total by the number of iterations: 2 allocations over 1000
    // iterations are shown as 0.002, so even a rare allocation leaves a value above zero.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildAndSendFiveParameters);

// The attribution provider of a release build over an SDK that drops everything, started.
std::shared_ptr<Tillora::Infrastructure::SingularAnalyticsImpl> ReleaseAttribution(Attribution::IAttributionSdk& sdk) {
    // The provider is given the SDK as a raw pointer, so the caller's SDK has to outlive the
    // returned provider. The release flag is set before the provider is built and initialized.
    auto appInfo = std::make_shared<Tillora::Testing::FakeAppInfo>();
    appInfo->release = true;
    auto player = Tillora::Testing::MakeTestPlayer(SystemClock::Shared());
    auto provider = std::make_shared<Tillora::Infrastructure::SingularAnalyticsImpl>(
        Logging::NullLoggerFactory::Instance(), appInfo, player, &sdk);
    (void)provider->InitializeAsync({});
    return provider;
}

void BM_ManagerFanOutToThreeDroppingDestinations(benchmark::State& state) {
    // Declared before the manager, which gets its address through the options: locals are
    // destroyed in reverse order, so the SDK is still there while the manager is torn down.
    DroppingSdk sdk;
    auto appInfo = std::make_shared<Tillora::Testing::FakeAppInfo>();
    appInfo->release = true;
    Tillora::Infrastructure::CVEventManager::Options options;
    options.EventLog = std::make_shared<Analytics::NullAnalyticsProvider>();
    options.Messenger = std::make_shared<StrongReferenceMessenger>();
    options.AttributionSdk = &sdk;
    // The options are moved in here, so every destination has to be set above this line.
    Tillora::Infrastructure::CVEventManager manager(Tillora::Testing::MakeTestPlayer(SystemClock::Shared()), appInfo,
                                                    std::make_shared<Tillora::Testing::FakeAnalyticsInfo>(), nullptr,
                                                    std::make_shared<Analytics::NullAnalyticsProvider>(),
                                                    Logging::NullLoggerFactory::Instance(), nullptr,
                                                    std::move(options));
    manager.Initialize(nullptr);
    const std::string name = "level_started";
    const std::vector<Analytics::AnalyticsEventParameter> parameters{{"level_config_id", std::int64_t{12}}};
    // Built once, outside the loop, so that the fan-out is timed without the cost of building an
    // event. The name and the parameters are declared first and outlive the event.
    const Analytics::AnalyticsEvent eventData(name, parameters);
    for (auto _ : state) {
        manager.LogEvent(eventData);
    }
}
BENCHMARK(BM_ManagerFanOutToThreeDroppingDestinations);

void BM_TranslateCoinsSpent(benchmark::State& state) {
    DroppingSdk sdk;
    auto provider = ReleaseAttribution(sdk);
    const std::string name = "coins_spent";
    // Each iteration translates this same amount of 950, so the figure covers one path through the
    // bands and not a mix of amounts.
    const std::vector<Analytics::AnalyticsEventParameter> parameters{{"amount", std::int64_t{950}},
                                                                     {"sku_id", std::string("Hammer")}};
    const Analytics::AnalyticsEvent eventData(name, parameters);
    // The provider is called directly, without an event manager in front, which leaves the
    // manager's fan-out out of this figure.
    for (auto _ : state) {
        provider->LogEvent(eventData);
    }
}
BENCHMARK(BM_TranslateCoinsSpent);

} // namespace
