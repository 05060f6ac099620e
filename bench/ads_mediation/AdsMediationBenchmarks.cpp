// The mediation adapter's and the ad views' per-frame paths, with their goals: the debug console's GUI pass over
// a provider of 11 units (under 100 us); the dismissible view's frame while it counts down (under 1 us); the SDK
// stand-in's frame with two banners and a shown full-screen ad (under 5 us); a banner the SDK loaded while one is
// on screen, until the shown one is refreshed (under 20 us).

#include "ads/core/AdsCoreSupport.h"

#include "ads/mediation/MediationProviderBuilder.h"
#include "ads/runtime/AdProvider.h"
#include "ads/runtime/AdUnitImpl.h"
#include "ads/views/AdProviderDebugView.h"
#include "ads/views/CanvasAdViews.h"
#include "framework/app/UpdateDispatcher.h"
#include "framework/core/Random.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/ads/MediationSdk.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Ads;
using Corvella::Ads::Testing::FakeAdUnit;

// The caller keeps the clock and can move time by hand, and the random source has a fixed seed, so
// runs do not depend on real time or chance. Data and cache go to a folder under the system's
// temporary directory, away from real data.
Engine::EngineRuntimeOptions BenchOptions(const std::shared_ptr<ManualClock>& clock) {
    const auto folder = std::filesystem::temp_directory_path() / "tillora_bench_ads_mediation";
    Engine::EngineRuntimeOptions options;
    options.clock = clock;
    options.random = std::make_shared<SeededRandom>(1);
    options.persistentDataPath = folder / "data";
    options.temporaryCachePath = folder / "cache";
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    return options;
}

// A provider of 11 units of five formats, every other one loaded.
std::shared_ptr<Corvella::Ads::Testing::FakeAdProvider> ElevenUnitProvider() {
    auto provider = std::make_shared<Corvella::Ads::Testing::FakeAdProvider>();
    const char* formats[] = {"RewardedVideo", "RewardedVideo", "RewardedVideo", "Interstitial",
                             "Interstitial",  "Interstitial",  "Banner",        "Banner",
                             "MRec",          "MRec",          "Native"};
    // The index picks the format and cycles the third argument through 0, 1 and 2. Even indices
    // are loaded, so units 0, 2, 4, 6, 8 and 10 hold an ad (values 0 to 0.010) and the five odd
    // ones stay in the Loading state. The console thus has both kinds of unit to draw.
    for (int i = 0; i < 11; ++i) {
        auto unit = std::make_shared<FakeAdUnit>(formats[i], "unit-" + std::to_string(i), i % 3, AdUnitFlags{});
        if (i % 2 == 0) {
            unit->Load(0.001 * i)->SetAdSource("House");
        } else {
            unit->loadState = AdLoadStates::Loading;
        }
        provider->units.push_back(unit);
    }
    return provider;
}

// The runtime, the UI system and the view are set up once and only the GUI pass is timed. Nothing
// changes between passes, so each one draws the same provider.
void BM_DebugConsolePass(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime(BenchOptions(clock));
    Engine::UI::UISystem ui(runtime);
    auto* view = Engine::GameObject::Create("Debug")->AddComponent<AdProviderDebugView>();
    view->Initialize(ElevenUnitProvider());
    view->Present();
    for (auto _ : state) {
        ui.Gui().RunPass();
        // Passes on the address of the pass's commands, so the compiler must assume that they are
        // used.
        benchmark::DoNotOptimize(ui.Gui().Commands().data());
    }
}
BENCHMARK(BM_DebugConsolePass);

// The view's frame, reachable from here.
class BenchDismissibleView final : public CanvasDismissibleAdView {
public:
    using CanvasDismissibleAdView::Update;
};

// Calls the view's Update directly, not through RunFrame, so the runtime's own frame work stays
// out of the figure. The loop does not move the manual clock either, so each timed frame sees the
// same time left.
void BM_DismissibleViewFrame(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime(BenchOptions(clock));
    Engine::UI::UISystem ui(runtime);
    Engine::GameObject* root = Engine::GameObject::Create("View");
    auto* view = root->AddComponent<BenchDismissibleView>();
    // The parts the countdown touches, as in the layout.
    Engine::GameObject* countdown = Engine::GameObject::Create("Countdown", root);
    // The references a layout would fill are set by hand here. They are all in place before the
    // timer is set and the first frame runs.
    view->Countdown.Reset(countdown);
    view->CountdownTextLabel.Reset(countdown->AddComponent<Engine::UI::TextLabel>("Skip in 5"));
    Engine::GameObject* skip = Engine::GameObject::Create("DismissButton", root);
    view->DismissButton.Reset(skip->AddComponent<Engine::UI::Button>());
    view->DismissTextLabel.Reset(Engine::GameObject::Create("Text", skip)->AddComponent<Engine::UI::TextLabel>());
    view->DismissXButton.Reset(Engine::GameObject::Create("DismissX", root)->AddComponent<Engine::UI::Button>());
    // 1000 hours keep the countdown going for the whole run. With a short timer the loop could end
    // up timing a view that is already dismissible.
    view->SetDismissTimer(std::chrono::hours(1000));
    runtime.RunFrame(0.016f);
    for (auto _ : state) {
        view->Update();
    }
}
BENCHMARK(BM_DismissibleViewFrame);

// One creative for each of the three formats. Its length, lifetime and refresh are 1000000
// seconds, so at the 16 ms per frame used by the SDK benchmark it would take 62.5 million frames
// to reach any of them, and the timed frames stay free of expiry and refresh.
Engine::HouseInventory BenchInventory() {
    Engine::HouseInventory inventory;
    for (const auto format :
         {Engine::SdkAdFormat::Interstitial, Engine::SdkAdFormat::Rewarded, Engine::SdkAdFormat::Banner}) {
        Engine::HouseCreative creative;
        creative.Title = "Golden Wheat";
        creative.Length = std::chrono::seconds(1000000);
        creative.Lifetime = std::chrono::seconds(1000000);
        creative.Refresh = std::chrono::seconds(1000000);
        inventory.Add(format, creative);
    }
    return inventory;
}

// Brings the SDK to the state to be timed in steps: initialize, show two banners, load the
// rewarded ad, show it. A runtime frame follows each stage, so the next one does not start in the
// same frame as the work it builds on.
void BM_SdkFrameWithTwoBannersAndAShownAd(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime(BenchOptions(clock));
    Engine::UI::UISystem ui(runtime);
    Engine::MediationSdk sdk(BenchInventory());
    sdk.Initialize({"video-0", "banner-0", "banner-1"});
    runtime.RunFrame(0.016f);
    for (const char* banner : {"banner-0", "banner-1"}) {
        sdk.CreateBanner(banner, {});
        sdk.ShowBanner(banner);
    }
    sdk.LoadRewardedAd("video-0");
    runtime.RunFrame(0.016f);
    sdk.ShowRewardedAd("video-0", "LevelEnd", "");
    runtime.RunFrame(0.016f);
    // Without a shown ad the loop would time a cheaper frame and report a figure that looks too
    // good. SkipWithError only marks the run as failed and does not leave the function, so the
    // return is needed.
    if (!sdk.IsAdShowing()) {
        state.SkipWithError("the ad is not shown");
        return;
    }
    for (auto _ : state) {
        // Time moves before the update, so each frame has 16 ms of progress to work through, as in
        // a running game.
        clock->Advance(std::chrono::milliseconds(16));
        sdk.Update();
    }
}
BENCHMARK(BM_SdkFrameWithTwoBannersAndAShownAd);

// Times the handlers behind the SDK's Loaded event, with the whole adapter built as a real
// provider. The banner is first brought on screen through the normal route; after that the event
// is raised by hand, so the SDK's own loading is not in the figure.
void BM_BannerLoadedToRefreshed(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime(BenchOptions(clock));
    SyncContextUtility::Initialize();
    Engine::UI::UISystem ui(runtime);
    Engine::MediationSdk sdk(BenchInventory());
    auto updates = std::make_shared<UpdateDispatcher>(clock);
    MediationPlatform::Services services;
    // A plain pointer that owns nothing. The SDK is declared before the builder and the provider,
    // so it is destroyed after them.
    services.Sdk = &sdk;
    services.Queues = {};
    MediationProviderBuilder builder(Logging::NullLoggerFactory::Instance(), nullptr, updates, services);
    auto options = std::make_shared<MediationBannerOptions>();
    options->SetAdUnitIds({"banner-0"});
    options->SetDefaultPlacement("BannerBottom");
    options->SetDefaultPosition(AdViewPosition::BottomCenter);
    // Nothing below calls Present: the banner gets on screen through this option, and the check
    // after the frames depends on it.
    options->PresentWhenLoaded = true;
    builder.AddBanner(options);
    const std::shared_ptr<AdProvider> provider = builder.Build();
    Task<> started = provider->InitializeAsync({});
    // The initialization is not awaited; these frames drive it on. Each round runs the engine
    // first and then the dispatcher, so work that the frame hands to the dispatcher is picked up
    // in the same round.
    for (int i = 0; i < 6; ++i) {
        runtime.RunFrame(0.016f);
        updates->Update();
    }
    const auto unit = provider->Units().front();
    // The loop is about refreshing a shown banner, so a unit with no present result ends the
    // benchmark. The provider is disposed on this way out too.
    if (!unit->PresentResult()) {
        state.SkipWithError("the banner is not shown");
        provider->Dispose();
        return;
    }
    Engine::SdkAdRecord record;
    // The same id as the configured unit and the one raised with the event, so that the event
    // concerns the banner on screen.
    record.AdUnitIdentifier = "banner-0";
    record.Format = "BANNER";
    record.NetworkName = "House";
    record.NetworkPlacement = "house-banner";
    record.CreativeIdentifier = "house-banner-creative";
    record.Revenue = 0.0008;
    Engine::SdkAdEvents& events = sdk.Events(Engine::SdkAdFormat::Banner);
    for (auto _ : state) {
        events.Loaded.Raise("banner-0", record);
    }
    // The provider goes first, while the dispatcher and the SDK it was built on still exist.
    provider->Dispose();
    updates->Dispose();
    updates->Update();
}
BENCHMARK(BM_BannerLoadedToRefreshed);

} // namespace
