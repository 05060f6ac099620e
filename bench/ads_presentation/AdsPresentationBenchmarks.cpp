// The ads' presentation hot paths, with their goals: the no-ads timer's frame (the time left of the two timed
// items and its text: under 1 us); the low-eCPM campaign's IsReadyToPresent over 4 items whose apps are asked of
// the simulated Android device through the Java bridge, the last one not installed (under 50 us); the house
// banner's frame between two evaluations (under 200 ns), and its evaluation, the once-a-second rule over the
// configuration and the segments that shows or hides the view (under 3 us).

#include "tests/ads/rules/LowEcpmRVWorld.h"

#include "ads/presentation/DefaultBanner.h"
#include "ads/presentation/NoAdsRules.h"
#include "ads/rules/NoAdsFeature.h"
#include "features/framework/product/FeatureContext.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Random.h"
#include "platform/android/JavaVm.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UISystem.h"
#include "player/skus/SkuItem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

void BM_NoAdsTimerFrame(benchmark::State& state) {
    Features::Testing::FrameworkFixture world;
    world.services->Add<Data::IDataProvider>(world.records);
    world.records->Set("noAds", NoAdsConfig{});
    world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::NoAds), 6 * 24 * 60 + 23 * 60), {});
    auto feature = std::make_shared<NoAdsFeature>(std::make_shared<FeatureContext>(world.services), 0, 1.0);
    world.Pump(feature->InitializeAsync({}));
    for (auto _ : state) {
        const SkuDuration left = feature->NoAdsDurationLeft();
        std::string text = NoAdsRules::TimerText(left, nullptr);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NoAdsTimerFrame);

void BM_LowEcpmIsReadyToPresentOverFourItems(benchmark::State& state) {
    Engine::SimulatedAndroidDeviceOptions device;
    device.InstalledPackages = {"com.corvella.garden", "com.corvella.solitaire", "com.corvella.mahjong"};
    Engine::JavaVmScope vm(Engine::SimulatedAndroidDevice::CreateVm(device));
    Tillora::Testing::LowEcpmRVWorld world;
    world.Configure({{101, "com.corvella.garden"},
                     {102, "com.corvella.solitaire"},
                     {103, "com.corvella.mahjong"},
                     {104, "com.corvella.lexiweave"}},
                    4);
    LowEcpmRV::LowEcpmRVServices services;
    world.feature = Features::AbstractFeature::Create<LowEcpmRV::LowEcpmRVFeature>(
        world.Context(), Features::FeatureOptions{}, nullptr, services);
    world.Pump(world.feature->InitializeAsync({}));
    const auto campaign = world.Campaign();
    if (!campaign || !campaign->IsReadyToPresent()) {
        state.SkipWithError("the campaign is not ready: the device's answers did not arrive");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(campaign->IsReadyToPresent());
    }
}
BENCHMARK(BM_LowEcpmIsReadyToPresentOverFourItems);

} // namespace

namespace {

using namespace Corvella;
using namespace Corvella::Tillora::Presentation;

Engine::EngineRuntimeOptions BenchOptions(const std::shared_ptr<ManualClock>& clock) {
    const auto folder = std::filesystem::temp_directory_path() / "tillora_bench_ads_presentation";
    Engine::EngineRuntimeOptions options;
    options.clock = clock;
    options.random = std::make_shared<SeededRandom>(1);
    options.persistentDataPath = folder / "data";
    options.temporaryCachePath = folder / "cache";
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    return options;
}

class BenchBannerConfig final : public IReadOnlyKeyValueStorage {
public:
    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto it = values.find(std::string(key));
        if (it == values.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    std::map<std::string, std::string> values{{"default_banner_enabled_segments", "3, 12, 0"}};
};

// The controller's frame, reachable from here.
class BenchBannerController final : public DefaultBannerController {
public:
    using DefaultBannerController::Update;
};

struct BannerBench {
    BannerBench() : runtime(BenchOptions(clock)), ui(runtime) {
        Engine::GameObject* root = Engine::GameObject::Create("Banner");
        controller = root->AddComponent<BenchBannerController>();
        // A view of the shape the layout gives, made without a layout.
        Engine::GameObject* view = Engine::GameObject::Create("DefaultBannerView");
        view->AddComponent<DefaultBannerView>();
        controller->ViewTemplate.Reset(view);
        controller->Inputs.GameConfig = [this] { return &config; };
        controller->Inputs.HasNoAds = [] { return false; };
        controller->Inputs.IsInSegment = [](std::int32_t id) { return id == 0; };
        controller->Inputs.BannerUiEnabled = [] { return true; };
        controller->Inputs.IsMediationBannerVisible = [this] { return networkBanner; };
        controller->Inputs.ViewParent = [root] { return root; };
        controller->Init();
        runtime.RunFrame(0.0001f);
    }
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine::EngineRuntime runtime;
    Engine::UI::UISystem ui;
    BenchBannerConfig config;
    BenchBannerController* controller = nullptr;
    bool networkBanner = false;
};

void BM_HouseBannerFrame(benchmark::State& state) {
    BannerBench bench;
    for (auto _ : state) {
        bench.controller->Update();
    }
}
BENCHMARK(BM_HouseBannerFrame);

void BM_HouseBannerEvaluation(benchmark::State& state) {
    BannerBench bench;
    for (auto _ : state) {
        // Shown and hidden in turn: each evaluation changes the view and sends the message.
        bench.networkBanner = !bench.networkBanner;
        bench.controller->UpdateState();
        benchmark::DoNotOptimize(bench.controller->IsEnabled());
    }
}
BENCHMARK(BM_HouseBannerEvaluation);

} // namespace
