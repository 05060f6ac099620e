// The ads runtime's hot paths, with their goals: the bidding presenter's CanPresent with its winner over a
// provider of 11 loaded units (under 1 us, nothing allocated: "allocs/op"; within 3 times the provider's own
// CanPresent with winner); 16 load requests put in the request queue and taken out again in priority order
// (under 5 us); an "ad_impression" with its packed extra parameters (within 3 times the same event with the same
// details sent unpacked, each its own parameter).

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdLoader.h"
#include "ads/core/IAdUnitClient.h"
#include "ads/runtime/AdAnalyticsPlugin.h"
#include "ads/runtime/AdProvider.h"
#include "ads/runtime/AdProviderBuilder.h"
#include "ads/runtime/AdUnitImpl.h"
#include "ads/runtime/BiddingAdPresenter.h"
#include "ads/runtime/DefaultRequestQueue.h"
#include "ads/runtime/HighestValueBiddingProvider.h"
#include "ads/runtime/IAdPlatform.h"
#include "analytics/AnalyticsEventBuilder.h"
#include "framework/common/ListPool.h"
#include "framework/logging/NullLogger.h"

#include "framework/core/ReplacedAllocator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Ads;
using Corvella::Ads::Testing::FakeAdUnit;
using Corvella::Ads::Testing::FakeAdUnitContext;
using Corvella::Ads::Testing::FakeLoadResult;

// A loaded ad of a unit, which the unit's context presents.
class HeldLoadResult final : public AdLoadResult {
public:
    using AdLoadResult::AdLoadResult;
    // The units have to stay loaded however long a run takes, so a held ad does not expire.
    bool IsExpired() const override { return false; }

protected:
    std::shared_ptr<AdPresentResult> PresentAd(const AdPlacement&, std::shared_ptr<IAdUnitInfo>,
                                               std::optional<std::string>, CancellationToken) override {
        // The benchmarks over these units only ask CanPresent, so there is no presentation to make
        // here.
        return nullptr;
    }
};

// A loader that holds one ad from the start.
class HoldingLoader final : public AdLoader {
public:
    // The ad exists as soon as the loader does, so a unit needs no request or wait to be loaded.
    // Its id comes from the unit's, such as "video-0-ad" for "video-0". The revenue is set first,
    // because the ad is then moved into the load result.
    HoldingLoader(const std::shared_ptr<IAdUnit>& unit, const std::shared_ptr<IAdUnitContext>& context, double revenue)
        : AdLoader(unit, context) {
        auto ad = std::make_shared<AdInfo>(unit.get(), unit->AdUnitId() + "-ad");
        ad->SetRevenue(revenue);
        held_ = std::make_shared<HeldLoadResult>(std::make_shared<AdLoadRequest>(unit), std::move(ad), context);
    }
    void Initialize() override {}
    // Does nothing, since the constructor has already supplied the ad. It also means that a loader
    // emptied by Pop stays empty.
    void Load() override {}
    bool IsLoaded() const override { return held_ != nullptr; }
    std::shared_ptr<AdInfo> Peek() const override { return held_ ? held_->Ad() : nullptr; }
    // An empty loader counts as worth 0, which spares the caller a null check.
    double PeekUnusedValue() const override { return held_ ? held_->Ad()->Revenue() : 0; }
    // Hands the ad to the caller and clears the loader in one step: IsLoaded turns false, Peek
    // gives null, and a second Pop returns null.
    std::shared_ptr<AdLoadResult> Pop() override { return std::exchange(held_, nullptr); }

private:
    std::shared_ptr<AdLoadResult> held_;
};

// Gives each unit a loader that is already full and reports no placement as capped, so neither
// loading nor capping keeps a unit from being presented.
class HoldingClient final : public IAdUnitClient {
public:
    bool IsPlacementCapped(std::string_view) const override { return false; }
    std::shared_ptr<AdLoader> CreateLoader(const std::shared_ptr<IAdUnit>& unit,
                                           const std::shared_ptr<IAdUnitContext>& context) override {
        // Raised before use, so the first loader gets 0.005, the second 0.006 and the fourth
        // 0.008. The count belongs to the client: units of one client differ in value, while a
        // second client starts again at 0.005.
        revenue_ += 0.001;
        return std::make_shared<HoldingLoader>(unit, context, revenue_);
    }

private:
    double revenue_ = 0.004;
};

// The least a provider needs from a platform: a version text, and an initialization that is
// complete when it returns, so nothing has to be pumped or awaited.
class BenchPlatform final : public IAdPlatform {
public:
    const std::string& ProviderVersionStr() const override { return version_; }
    void MuteAudio(bool) override {}
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    void Dispose() override {}

private:
    std::string version_ = "bench";
};

class BenchBuilder final : public AdProviderBuilder {
public:
    // Logs go to the null factory, so the cost of writing log entries does not enter the figures.
    BenchBuilder() : AdProviderBuilder("Bench", Logging::NullLoggerFactory::Instance(), nullptr) {}

protected:
    std::shared_ptr<IAdPlatform> BuildPlatform(const std::vector<std::shared_ptr<IAdUnitInfo>>&) override {
        return std::make_shared<BenchPlatform>();
    }
};

// Numbers the ids from 0: Units("video-", 4) gives "video-0" to "video-3", which makes four units
// from one set of options.
std::shared_ptr<AdUnitOptions> Units(const std::string& prefix, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(prefix + std::to_string(i));
    }
    auto options = std::make_shared<AdUnitOptions>();
    options->SetAdUnitIds(ids);
    return options;
}

// 4 rewarded videos, 4 interstitials and 3 banners, every one loaded and initialized.
std::shared_ptr<AdProvider> ElevenUnits() {
    BenchBuilder builder;
    // Each format gets a client of its own, so the revenues start again at 0.005 for each: video-0
    // and inter-0 are worth the same, and so are video-3 and inter-3 at 0.008.
    builder.AddRewardedVideo(std::make_shared<HoldingClient>(), Units("video-", 4));
    builder.AddInterstitial(std::make_shared<HoldingClient>(), Units("inter-", 4));
    builder.AddBanner(std::make_shared<HoldingClient>(), Units("banner-", 3));
    auto provider = builder.Build();
    for (const auto& unit : provider->Units()) {
        // The task is dropped on purpose, and the cast says so. The loaders hold their ads from
        // construction, so there is no load to wait for.
        static_cast<void>(unit->InitializeAsync({}));
    }
    return provider;
}

// The yardstick for the presenter below: the same 11 units and the same question, put to the
// provider without any bidding between formats.
void BM_ProviderCanPresentWithWinner(benchmark::State& state) {
    const auto provider = ElevenUnits();
    const AdPlacement placement("LevelEnd");
    AdUnavailableReason reason;
    std::shared_ptr<IAdUnitInfo> winner;
    // The provider and the placement are built before the scope opens, so only the queries are
    // counted.
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        benchmark::DoNotOptimize(provider->CanPresent(placement, AdUnitNames::RewardedVideo, reason, winner));
    }
    state.counters["allocs/op"] = static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
    // Comes after the counter has been worked out, so allocations made while disposing do not show
    // in it.
    provider->Dispose();
}
BENCHMARK(BM_ProviderCanPresentWithWinner);

void BM_PresenterCanPresentWithWinner(benchmark::State& state) {
    const auto provider = ElevenUnits();
    auto bidding = std::make_shared<HighestValueBiddingProvider>();
    // With two overrides for a rewarded video request, one to interstitials and one to its own
    // format, the presenter has more than one format to weigh. That is the extra work compared
    // with the provider alone.
    bidding->SetOverrideMultiplier(AdUnitNames::RewardedVideo, AdUnitNames::Interstitial, 1.5f);
    bidding->SetOverrideMultiplier(AdUnitNames::RewardedVideo, AdUnitNames::RewardedVideo, 1.0f);
    BiddingAdPresenter presenter(bidding, provider);
    const AdPlacement placement("LevelEnd");
    AdUnavailableReason reason;
    std::shared_ptr<IAdUnitInfo> winner;
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        benchmark::DoNotOptimize(presenter.CanPresent(placement, AdUnitNames::RewardedVideo, reason, winner));
    }
    state.counters["allocs/op"] = static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
    provider->Dispose();
}
BENCHMARK(BM_PresenterCanPresentWithWinner);

// A request that is never run here.
class IdleRequest final : public AdRequest {
public:
    using AdRequest::AdRequest;
    // Returns a finished task with a no-fill error. The queue benchmark only moves requests in and
    // out and does not depend on this answer.
    Task<AdRequestResult> InvokeAsync(CancellationToken) override {
        return Task<>::FromResult(
            AdRequestResult(std::make_shared<AdError>(204, "no fill", AdErrorCategories::NoFill)));
    }
};

// One iteration puts in all 16 requests and takes out 16, so the queue is as full at the start of
// one iteration as at the start of the next. Taking out fewer would let it grow, and the time
// would depend on the number of iterations.
void BM_RequestQueueSixteenInAndOut(benchmark::State& state) {
    // A copy changed for this queue only. It has to be changed before the queue is built, since
    // the queue receives the runtime in its constructor.
    AdRuntime runtime = AdRuntime::Default();
    // The worker is left out: the benchmark takes the requests itself.
    runtime.RunInBackground = [](std::function<Task<>()>) {};
    const auto queue = std::make_shared<DefaultRequestQueue>(std::chrono::milliseconds(0), std::chrono::milliseconds(0),
                                                             runtime, AdRequestQueue::Queues{});
    std::vector<std::shared_ptr<FakeAdUnit>> units;
    const char* formats[] = {AdUnitNames::RewardedVideo, AdUnitNames::Interstitial, AdUnitNames::Banner,
                             AdUnitNames::MRec};
    // The remainder picks the format and the quotient the third argument, so the 16 units cover
    // each of the 4 by 4 combinations once: unit 6 is an interstitial with 1, unit 15 an MRec with
    // 3. The queue thus has different requests to put in order.
    for (int i = 0; i < 16; ++i) {
        units.push_back(
            std::make_shared<FakeAdUnit>(formats[i % 4], "unit-" + std::to_string(i), i / 4, AdUnitFlags::Fullscreen));
    }
    std::vector<std::shared_ptr<AdRequest>> requests;
    // The requests are made once and queued again in each iteration, which keeps their
    // construction out of the figure. This relies on the loop having taken them out before they go
    // in again.
    for (const auto& unit : units) {
        requests.push_back(std::make_shared<IdleRequest>(std::make_shared<AdLoadRequest>(unit)));
    }
    std::int32_t delay = 0;
    for (auto _ : state) {
        for (const auto& request : requests) {
            benchmark::DoNotOptimize(queue->ExecuteAsync(request, {}));
        }
        // The call does not wait for the worker: the benchmark takes the requests out itself, one
        // per call.
        for (int i = 0; i < 16; ++i) {
            benchmark::DoNotOptimize(queue->TryDequeue(0, delay));
        }
    }
    queue->Dispose();
}
BENCHMARK(BM_RequestQueueSixteenInAndOut);

// Sends the events to nobody.
class NullAnalytics final : public Analytics::IAnalyticsProvider {
public:
    // Hands the parameters' address to the benchmark library, so the compiler cannot leave out
    // building them just because nobody receives the event.
    void LogEvent(const std::string&, const std::vector<Analytics::AnalyticsParameter>& parameters) override {
        benchmark::DoNotOptimize(parameters.data());
    }
};

// The state shared by the packed and the unpacked benchmark: a plugin with properties and units,
// and one presented interstitial whose impression is sent again and again. Both read the same
// data, so their figures differ only in how the details are sent.
struct Impression {
    Impression() {
        for (const char* key :
             {"app_version", "install_ts", "dgroup", "session_id", "DeviceID", "os", "device_model", "VersionCode"}) {
            // Eight properties of plain text, such as "os" with "os-value-12345".
            plugin.AddProperty(key, std::string(key) + "-value-12345");
        }
        for (int i = 0; i < 11; ++i) {
            // The second argument cycles through 0 to 3, and the values rise from 0.001 for
            // video-0 to 0.011 for video-10.
            auto unit = FakeAdUnit::RewardedVideo("video-" + std::to_string(i), i % 4);
            unit->value = 0.001 * (i + 1);
            units.push_back(unit);
        }
        plugin.OnInitialized(units);
        context = std::make_shared<FakeAdUnitContext>(FakeAdUnit::Interstitial());
        loaded = FakeLoadResult::For(context);
        // Set before Present, so the ad already has its value, precision and currency when the
        // presentation is made from it.
        loaded->Ad()->SetRevenue(0.0125, "exact", "USD");
        result = loaded->Present("LevelEnd", nullptr, "funnel", {});
    }
    // The eleven parameters at the top are sent in both forms, and only the details after them
    // differ. The builder is made anew for each event, so its cost is in both figures and does not
    // distort the ratio between them.
    void Send(bool packed) {
        Analytics::AnalyticsEventBuilder builder(*analytics, "ad_impression");
        const AdInfo& ad = *loaded->Ad();
        builder.AddParameter("ad_platform", ad.AdProvider())
            .AddParameter("ad_unit_id", ad.AdUnitId())
            .AddParameter("ad_unit_name", AdAnalyticsPlugin::GetAdUnitName(ad.AdUnitName()))
            .AddParameter("ad_format", ad.AdFormat())
            .AddParameter("ad_source", ad.AdSource())
            .AddParameter("ad_tag", result->AdUnit()->Tag())
            .AddParameter("placement", result->PlacementId())
            .AddParameter("value", ad.Revenue())
            .AddParameter("value_precision", ad.RevenuePrecision())
            .AddParameter("currency", ad.CurrencyCode())
            .AddParameter("funnel", result->Funnel());
        if (packed) {
            // As the plugin packs them: on a pooled list whose texts move into the parameters.
            auto list = ListPool<std::string>::GetScoped();
            plugin.FillExtraParamsList(list.Value(), *result, ad);
            // The list's texts are moved out here, so nothing may read them afterwards. The list
            // itself stays with its pool scope, which ends with this block.
            builder.AddParameters(AdAnalyticsPlugin::ExtraParamsPrefix, std::move(list.Value()));
        } else {
            // The same details, each its own parameter.
            builder.AddParameter("rat", std::string_view("interstitial"))
                .AddParameter("adf", AdAnalyticsPlugin::GetAdFormatLegacy(*result, &ad))
                .AddParameter("load_funnel", ad.LoadFunnel());
            // Each property becomes a parameter under its own key. With the three details above,
            // the eight properties and two parameters for each of the 11 units, this form adds 3 +
            // 8 + 22 = 33 parameters to the eleven common ones.
            for (const auto& [key, value] : plugin.Properties()) {
                builder.AddParameter(key, value);
            }
            for (const auto& unit : units) {
                // The short name of the format followed by the segment, so a unit of segment 2
                // gets a name ending in 2. The unit's id goes under that name and its value under
                // the same name with a "v" in front.
                const std::string name =
                    AdAnalyticsPlugin::GetAdUnitShortName(unit->AdUnitName()) + std::to_string(unit->Segment());
                builder.AddParameter(name, unit->AdUnitId()).AddParameter("v" + name, unit->Value());
            }
        }
        builder.Send();
    }

    // Has to stay above the plugin: members are initialized in the order of their declaration, and
    // the plugin takes this pointer in its initializer.
    std::shared_ptr<NullAnalytics> analytics = std::make_shared<NullAnalytics>();
    AdAnalyticsPlugin plugin{analytics};
    // The provider's units (the plugin holds them weakly).
    std::vector<std::shared_ptr<IAdUnitInfo>> units;
    std::shared_ptr<FakeAdUnitContext> context;
    std::shared_ptr<FakeLoadResult> loaded;
    std::shared_ptr<AdPresentResult> result;
};

// The yardstick for the packed form. The fixture is built once before the loop, so only building
// and sending the event is timed.
void BM_ImpressionUnpacked(benchmark::State& state) {
    Impression impression;
    for (auto _ : state) {
        impression.Send(false);
    }
}
BENCHMARK(BM_ImpressionUnpacked);

// The same event with its details packed. The list comes from a pool and goes back after each
// event, so later iterations can reuse one instead of making a new one.
void BM_ImpressionPacked(benchmark::State& state) {
    Impression impression;
    for (auto _ : state) {
        impression.Send(true);
    }
}
BENCHMARK(BM_ImpressionPacked);

} // namespace
