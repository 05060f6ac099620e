// The aspect scale pass of a screen: AdjustScale over 20 entries (the goal is under 3 µs), each entry a
// rectangle whose scale is set from the screen's aspect class.

#include "common/BenchRuntime.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "ui/widgets/AdjustRectScaleByAspect.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Engine::UI;
using Corvella::Widgets::AdjustRectScaleByAspect;
using Corvella::Widgets::AdjustRectScaleObject;

void BM_AdjustScaleOverTwentyEntries(benchmark::State& state) {
    auto options = Bench::RuntimeOptions("ui_widgets");
    options.screenWidth = 1080;
    options.screenHeight = 2340;
    auto runtime = std::make_unique<EngineRuntime>(options);
    auto ui = std::make_unique<UISystem>(*runtime);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    auto* adjust = root->AddComponent<AdjustRectScaleByAspect>();
    for (int i = 0; i < 20; ++i) {
        AdjustRectScaleObject entry;
        entry._scaleRectObject.Reset(&EnsureRectTransform(*GameObject::Create("Entry", root)));
        entry._19x5 = 0.9f + 0.01f * static_cast<float>(i);
        adjust->_scaleObjects.push_back(entry);
    }
    for (auto _ : state) {
        adjust->AdjustScale();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 20);
    ui.reset();
}
BENCHMARK(BM_AdjustScaleOverTwentyEntries);

} // namespace
