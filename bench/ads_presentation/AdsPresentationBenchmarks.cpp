// The house banner's per-frame path, with its goals: the controller's frame between two evaluations (under
// 200 ns), and the evaluation itself, the once-a-second rule over the configuration and the segments that shows
// or hides the view (under 3 us).

#include "ads/presentation/DefaultBanner.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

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
