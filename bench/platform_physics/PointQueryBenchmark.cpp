// Cost of a point query that fills a 16-hit buffer over 500 colliders (goal: under 20 us).

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

#include "common/BenchRuntime.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;

void BM_PointQuery16Of500(benchmark::State& state) {
    const EngineRuntimeOptions options = Bench::RuntimeOptions("platform_physics");
    {
        EngineRuntime runtime(options);
        // 500 colliders of a farm, a few dozen overlapping the queried point at different depths.
        for (int i = 0; i < 500; ++i) {
            GameObject* go = GameObject::Create("object");
            go->GetTransform()->SetPosition({static_cast<float>(i % 25) * 0.5f - 6,
                                             static_cast<float>(i / 25) * 0.5f - 5, static_cast<float>(i % 7)});
            if (i % 2 == 0) {
                go->AddComponent<BoxCollider2D>(Vector2{3, 3});
            } else {
                go->AddComponent<CircleCollider2D>(1.5f);
            }
        }
        std::array<Collider2D*, 16> hits{};
        for (auto _ : state) {
            benchmark::DoNotOptimize(Physics2D::OverlapPoint({0, 0}, hits));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(options.persistentDataPath.parent_path(), ec);
}
BENCHMARK(BM_PointQuery16Of500);

} // namespace
