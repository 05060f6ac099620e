// The banner strip's per-frame rules, with their goals: one frame of five pages (an automatic paging tick and a
// fixed drag step, under 1 us) and the decision at the end of a drag (under 1 us).

#include "wordgame/endlevel/EndLevelPromoCarousel.h"

#include <benchmark/benchmark.h>

namespace {

using Corvella::Tillora::EndLevelPromoCarousel;

EndLevelPromoCarousel FivePages() {
    EndLevelPromoCarousel carousel;
    carousel.Initialize(6.0f);
    for (std::int32_t id = 0; id < 5; ++id) {
        carousel.AddPage(id);
        carousel.OnImageLoaded(id);
    }
    return carousel;
}

void BM_CarouselFrame(benchmark::State& state) {
    EndLevelPromoCarousel paging = FivePages();
    EndLevelPromoCarousel dragged = FivePages();
    dragged.BeginDrag(0.0f);
    float offset = 0.0f;
    for (auto _ : state) {
        paging.Tick(1.0f / 60.0f);
        offset = offset > 400.0f ? 0.0f : offset + 1.5f;
        dragged.DragStep(0.02f, offset, 100.0f);
        benchmark::DoNotOptimize(paging.TakeScrollTarget());
        benchmark::DoNotOptimize(dragged.MarkerPage());
    }
}
BENCHMARK(BM_CarouselFrame);

void BM_CarouselDragDecision(benchmark::State& state) {
    float offset = 0.0f;
    for (auto _ : state) {
        offset = offset > 400.0f ? -20.0f : offset + 7.3f;
        benchmark::DoNotOptimize(EndLevelPromoCarousel::DecideMove(offset, 200.0f, 0.1f, 100.0f));
    }
}
BENCHMARK(BM_CarouselDragDecision);

} // namespace
