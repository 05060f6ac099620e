// Taking the slots of a 16-item reward from the shipped reward grid: the slots activated and the four rows of
// the big layout rebuilt at once, then the rows reset for the next popup (goal: under 30 us).

#include "common/BenchRuntime.h"
#include "common/SilentConsole.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UISystem.h"
#include "support/BuildPaths.h"
#include "ui/items/rewards/DynamicGridLayout.h"
#include "ui/items/rewards/RewardItemLayouts.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;

// The shipped grid on a 1080 by 1920 canvas. Reading and building the layout happens once, in the
// constructor, and is not timed.
struct RewardScreen {
    RewardScreen() {
        runtime = std::make_unique<EngineRuntime>(Bench::RuntimeOptions("ui_items"));
        ui = std::make_unique<UI::UISystem>(*runtime);
        UI::UILayoutLoader loader;
        // The loader has to know the reward item types before Build meets them in the layout.
        Tillora::RewardItemLayouts::Register(loader);
        GameObject* root = GameObject::Create("Screen");
        root->AddComponent<UI::Canvas>()->SetReferenceResolution({1080, 1920});
        GameObject* built = loader.Build(UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                        "layouts" / "reward_item_grid.json"),
                                         root);
        // Looked up on the root object of the built layout; if the component moves to a child
        // there, this line must follow.
        grid = built->GetComponent<Tillora::DynamicGridLayout>();
        // A first layout pass here keeps that initial work out of the first timed round.
        ui->UpdateLayout();
    }
    ~RewardScreen() {
        ui.reset();
        runtime.reset();
    }

    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<UI::UISystem> ui;
    Tillora::DynamicGridLayout* grid = nullptr;
};

void BM_GetBundlePositions16WithRowRebuilds(benchmark::State& state) {
    // Declared before the screen, so the console stays quiet until the screen is destroyed.
    Engine::LogHandlerScope quiet{std::make_shared<Bench::SilentConsole>()};
    RewardScreen screen;
    for (auto _ : state) {
        auto slots = screen.grid->GetBundlePositions(16);
        benchmark::DoNotOptimize(slots.data());
        // Only taking the slots is timed. The reset must still happen, so that the next round
        // starts from an unused grid.
        state.PauseTiming();
        screen.grid->ResetGrids();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GetBundlePositions16WithRowRebuilds);

// The full cycle with the clock running throughout. Unlike the benchmark above it includes the
// reset, but no cost of pausing the timer.
void BM_GetBundlePositions16AndReset(benchmark::State& state) {
    Engine::LogHandlerScope quiet{std::make_shared<Bench::SilentConsole>()};
    RewardScreen screen;
    for (auto _ : state) {
        auto slots = screen.grid->GetBundlePositions(16);
        benchmark::DoNotOptimize(slots.data());
        screen.grid->ResetGrids();
    }
}
BENCHMARK(BM_GetBundlePositions16AndReset);

} // namespace
