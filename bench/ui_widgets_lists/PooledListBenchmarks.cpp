// One scroll step of a pooled vertical list (a row leaves at the top, one enters at the bottom), for lists of
// 100, 10,000 and 1,000,000 rows: the step costs the same whatever the row count, because only the rows in
// view exist and the range is arithmetic on the row size. Beside it, the raw pool step the list is made of
// (return the first instance, take one after the last) and a full regeneration of the visible rows.

#include "common/BenchRuntime.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "ui/widgets/lists/PooledScroller.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Engine::UI;
using Corvella::ContinuousObjectPool;
using Corvella::Widgets::PooledVerticalScroller;

constexpr float RowHeight = 90;
constexpr float Spacing = 10;
constexpr float ViewHeight = 1000;

struct ListScreen {
    explicit ListScreen(std::int32_t rows) {
        auto options = Bench::RuntimeOptions("ui_lists");
        runtime = std::make_unique<EngineRuntime>(options);
        ui = std::make_unique<UISystem>(*runtime);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        viewport = &EnsureRectTransform(*GameObject::Create("Viewport", root));
        viewport->SetSizeDelta({600, ViewHeight});
        scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
        content = &EnsureRectTransform(*GameObject::Create("Content", viewport->GetGameObject()));
        content->SetPivot({0.5f, 1});
        content->SetPlacement({0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 0});
        scroll->SetContent(content);
        list = content->GetGameObject()->AddComponent<PooledVerticalScroller>();
        list->scrollRect.Reset(scroll);
        list->SetSpacing(Spacing);
        list->SetChildForceExpandHeight(false);
        list->cacheSize = 16;
        row = GameObject::CreateTemplate("Row");
        EnsureRectTransform(*row).SetSizeDelta({600, RowHeight});
        list->Generate(*row, rows, [](std::int32_t, GameObject&) {});
        total = rows;
    }
    ~ListScreen() {
        ui.reset();
        runtime.reset();
    }

    // Moves the content by one row, back to the top after 200 rows, as a drag would.
    void Step() {
        const float y = static_cast<float>(step % 200) * (RowHeight + Spacing);
        ++step;
        content->SetAnchoredPosition({0, y});
        list->UpdateScroll();
    }

    std::unique_ptr<EngineRuntime> runtime;
    std::unique_ptr<UISystem> ui;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    PooledVerticalScroller* list = nullptr;
    GameObject* row = nullptr;
    std::int32_t total = 0;
    std::int64_t step = 1;
};

void BM_PooledListScrollStep(benchmark::State& state) {
    ListScreen screen(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        screen.Step();
        benchmark::DoNotOptimize(screen.list->CurrentFirstIndex());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PooledListScrollStep)->Arg(100)->Arg(10'000)->Arg(1'000'000);

void BM_PooledListFullRegeneration(benchmark::State& state) {
    ListScreen screen(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        screen.list->Clear();
        screen.list->Generate(*screen.row, screen.total, [](std::int32_t, GameObject&) {});
        benchmark::DoNotOptimize(screen.list->CurrentLastIndex());
    }
}
BENCHMARK(BM_PooledListFullRegeneration)->Arg(10'000);

// The raw primitive of one step: a row leaves the front of the window and one joins at the back.
void BM_RawPoolStep(benchmark::State& state) {
    ListScreen screen(1);
    GameObject* container = GameObject::Create("Container");
    ContinuousObjectPool pool(*container->GetTransform(), *screen.row, nullptr);
    pool.Prewarm(12);
    for (int i = 0; i < 11; ++i) {
        pool.GetAfterLast(i);
    }
    std::int32_t next = 11;
    for (auto _ : state) {
        pool.ReturnFirst();
        benchmark::DoNotOptimize(&pool.GetAfterLast(next++));
    }
}
BENCHMARK(BM_RawPoolStep);

} // namespace
