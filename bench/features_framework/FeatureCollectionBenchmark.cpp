// One frame of the feature collection with 68 initialized features of which none is due (no Dirty, no
// Changed, update interval not elapsed), beside the raw primitive: one virtual Update call per frame on a
// no-op object. Goal: a frame under 20 microseconds.

#include "features/framework/FrameworkTestSupport.h"

#include "features/framework/FeatureCollection.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace Corvella::Features::Testing {
namespace {

// The application's segment collection keeps its snapshot until the segments change.
class CachedSegments final : public Segments::ISegmentQueryable {
public:
    CachedSegments() {
        std::vector<std::shared_ptr<const Segments::Segment>> members{Segments::Segment::FromValue(0, "All", 0, true)};
        query_ = std::make_shared<const Segments::DefaultSegmentQuery>(members);
    }
    std::shared_ptr<const Segments::ISegmentQuery> Query() override { return query_; }

private:
    std::shared_ptr<const Segments::ISegmentQuery> query_;
};

template <int N> class IdleFeature final : public AbstractFeature {
public:
    IdleFeature(std::shared_ptr<IFeatureContext> context, const FeatureOptions* options)
        : AbstractFeature(std::move(context), options, 60'000) {}
};

template <int... I>
void AddIdle(FeatureCollection& collection, const std::shared_ptr<IFeatureContext>& context,
             std::integer_sequence<int, I...>) {
    (
        [&] {
            FeatureOptions options;
            options.Tag = "Idle" + std::to_string(I);
            collection.Add(AbstractFeature::Create<IdleFeature<I>>(context, &options));
        }(),
        ...);
}

void BM_FeatureCollectionFrame68Idle(benchmark::State& state) {
    FrameworkFixture fixture;
    fixture.services->Add<Segments::ISegmentQueryable>(std::make_shared<CachedSegments>());
    auto collection = std::make_shared<FeatureCollection>(fixture.clock);
    AddIdle(*collection, fixture.Context(), std::make_integer_sequence<int, 68>{});
    fixture.Pump(collection->InitializeAsync({}));
    // Two rounds: each feature raises its initialization Changed once and runs its first OnUpdate.
    for (int i = 0; i < 68 * 2; ++i) {
        collection->Update();
    }
    for (auto _ : state) {
        collection->Update();
    }
}
BENCHMARK(BM_FeatureCollectionFrame68Idle);

class NoOp final : public IUpdatable {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_RawVirtualUpdate(benchmark::State& state) {
    std::vector<std::unique_ptr<IUpdatable>> all;
    for (int i = 0; i < 68; ++i) {
        all.push_back(std::make_unique<NoOp>());
    }
    std::size_t index = 0;
    for (auto _ : state) {
        all[index]->Update();
        index = (index + 1) % all.size();
    }
}
BENCHMARK(BM_RawVirtualUpdate);

} // namespace
} // namespace Corvella::Features::Testing
