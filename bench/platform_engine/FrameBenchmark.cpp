// Cost of one engine frame with many components that do nothing, the floor under every scene.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;

class Idle : public Behaviour {
protected:
    void Update() override {}
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tillora_bench_platform_engine";
    EngineRuntimeOptions options;
    options.clock = std::make_shared<ManualClock>();
    options.random = std::make_shared<SeededRandom>(1);
    options.persistentDataPath = folder / "data";
    options.temporaryCachePath = folder / "cache";
    {
        EngineRuntime runtime(options);
        const auto count = static_cast<int>(state.range(0));
        // Ten components per object, in a two-level tree, as a screen would have them.
        GameObject* parent = nullptr;
        GameObject* holder = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % 100 == 0) {
                parent = GameObject::Create("group");
            }
            if (i % 10 == 0) {
                holder = GameObject::Create("item", parent);
            }
            holder->AddComponent<Idle>();
        }
        runtime.RunFrame(0.016f); // Start runs once
        for (auto _ : state) {
            runtime.RunFrame(0.016f);
        }
        state.SetItemsProcessed(state.iterations() * count);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
