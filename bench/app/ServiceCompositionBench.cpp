// The synchronous part of the start-up's service composition (the steps up to the scene managers) on a fresh
// root, with the game's stand-ins: fonts, deep links, the event manager, the ads provider and its plug-ins.
// Goal: under 10 ms.

#include "app/infrastructure/ServiceComposition.h"
#include "app/root/AMTestSupport.h"
#include "player/state/PlayerTestSupport.h"

#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace Corvella::Tillora {
namespace {

void BM_ServiceCompositionSynchronousSteps(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tillora_bench_service_composition";
    auto clock = std::make_shared<ManualClock>(Testing::TestNow());
    Engine::EngineRuntimeOptions options;
    options.clock = clock;
    options.random = std::make_shared<SeededRandom>(7);
    options.persistentDataPath = folder / "data";
    options.temporaryCachePath = folder / "cache";
    options.streamingAssetsPath = folder / "shipped";
    auto runtime = std::make_unique<Engine::EngineRuntime>(options);
    std::shared_ptr<App::Testing::FakeSteps> steps;
    auto player = Testing::MakeTestPlayer(clock);
    App::AM* root = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        // The registry takes each key once: a fresh runtime and root per composition.
        runtime.reset();
        runtime = std::make_unique<Engine::EngineRuntime>(options);
        steps = std::make_shared<App::Testing::FakeSteps>();
        root = Engine::GameObject::Create("App")->AddComponent<App::AM>(steps, App::AMSettings{},
                                                                        std::make_shared<BuildInfo>());
        ServiceCompositionInputs inputs;
        inputs.Player = player;
        inputs.FallbackFontLanguageCodes = {"he", "zh", "ar", "ko"};
        inputs.FallbackFontReferences = {"fonts/he", "fonts/zh", "fonts/ar", "fonts/ko"};
        inputs.Device.DeviceModel = "Pixel 7";
        TaskCompletionSource<> yield;
        inputs.YieldToMainLoop = [yield] { return yield.Task(); };
        auto composition = std::make_shared<ServiceComposition>(*root, std::move(inputs), ServiceCompositionParts{});
        state.ResumeTiming();

        Task<> task = composition->InitServicesAsync({});
        benchmark::DoNotOptimize(task);

        state.PauseTiming();
        yield.TrySetResult();
        runtime->RunFrame(0.0f);
        composition.reset();
        state.ResumeTiming();
    }
    runtime.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
// A fixed count: each composition needs a fresh runtime and root, made untimed in 2 to 4 ms, against some 50 µs
// timed, so the library's own choice (enough iterations for half a second of timed work) ran for over a minute.
BENCHMARK(BM_ServiceCompositionSynchronousSteps)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
} // namespace Corvella::Tillora
