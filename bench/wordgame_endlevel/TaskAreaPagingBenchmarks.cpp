// The end-level task area while the player drags: one fixed-rate step (page position, the two shaded cards)
// and the release (flick or rounding to a shown card). Goal: under 1 us per step.

#include "wordgame/endlevel/TasksTablesScrollerView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Corvella::Tillora::LobbyServices;
using Corvella::Tillora::TasksTablesScrollerView;

void BM_TaskAreaDragStep(benchmark::State& state) {
    TasksTablesScrollerView view(std::make_shared<LobbyServices>());
    view.SetupPagesData(static_cast<std::int32_t>(state.range(0)));
    auto& rect = view.ScrollView();
    rect.BeginDrag();
    const float pageWidth = view.OffsetOfPage(1) - view.OffsetOfPage(0);
    float offset = 0;
    for (auto _ : state) {
        offset += pageWidth * 0.01f;
        if (offset > pageWidth * static_cast<float>(state.range(0))) {
            offset = 0;
        }
        rect.DragTo(offset);
        view.FixedUpdate(0.02f);
        benchmark::DoNotOptimize(view.Tables().front()->Scale());
    }
}
BENCHMARK(BM_TaskAreaDragStep)->Arg(1)->Arg(4);

void BM_TaskAreaRelease(benchmark::State& state) {
    TasksTablesScrollerView view(std::make_shared<LobbyServices>());
    view.SetupPagesData(4);
    auto& rect = view.ScrollView();
    const float pageWidth = view.OffsetOfPage(1) - view.OffsetOfPage(0);
    float page = 0;
    for (auto _ : state) {
        rect.BeginDrag();
        page = page >= 3.5f ? 0 : page + 0.37f;
        rect.DragTo(pageWidth * page);
        view.FixedUpdate(0.2f);
        rect.EndDrag();
        benchmark::DoNotOptimize(view.CurrentPageID());
    }
}
BENCHMARK(BM_TaskAreaRelease);

} // namespace
