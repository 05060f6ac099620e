// Cost of one re-choice hit test on a farm of 500 colliders: the touched multi-layer touch area ranks the
// touch areas of every collider under the pointer (up to its 16 hits) and names the one that clicks
// (goal: under 20 us).

#include "farm/scene/rechoice/ChangeChoiceCustomTaskHandler.h"
#include "farm/scene/rechoice/ChangeChoiceHandler.h"
#include "farm/scene/rechoice/ChoiceTopHitHandler.h"

#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

#include "common/BenchRuntime.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Tillora::Rechoice;

void BM_RechoiceTopHitOf500(benchmark::State& state) {
    const EngineRuntimeOptions options = Bench::RuntimeOptions("farm_scene_rechoice");
    {
        EngineRuntime runtime(options);
        // 500 colliders of a farm: every other one a regular touch area, every tenth a custom one, the rest
        // plain colliders; a few dozen overlap the queried point at different depths and ranks.
        ChangeChoiceTouchArea* touched = nullptr;
        for (int i = 0; i < 500; ++i) {
            GameObject* go = GameObject::Create("object");
            go->GetTransform()->SetPosition({static_cast<float>(i % 25) * 0.5f - 6,
                                             static_cast<float>(i / 25) * 0.5f - 5, static_cast<float>(i % 7)});
            go->AddComponent<BoxCollider2D>(Vector2{3, 3});
            ChangeChoiceTouchArea* area = nullptr;
            if (i % 10 == 0) {
                auto* custom = go->AddComponent<ChangeChoiceCustomTaskHandler>();
                custom->_customChoices.push_back({});
                custom->_customChoices.back().taskName = "custom";
                area = custom;
            } else if (i % 2 == 0) {
                auto* regular = go->AddComponent<ChangeChoiceHandler>();
                regular->SetReChoiceInfo("task");
                area = regular;
            }
            if (area != nullptr) {
                area->multilayer = true;
                area->layerGroup = i % 3;
                area->layer = i % 5;
                touched = touched != nullptr ? touched : area;
            }
        }
        std::array<Collider2D*, ChangeChoiceTouchArea::MaxHits> hits{};
        for (auto _ : state) {
            benchmark::DoNotOptimize(ChoiceTopHitHandler::FindTopHit(*touched, {0, 0}, hits));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(options.persistentDataPath.parent_path(), ec);
}
BENCHMARK(BM_RechoiceTopHitOf500);

} // namespace
