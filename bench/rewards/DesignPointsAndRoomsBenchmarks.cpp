// The design points' award handler: one DesignPoint awarded through the player's inventory, the bar clamped and
// saved and "design_pts_awarded" sent with its 15 parameters (goal: under 5 us); and the active seasonal room,
// which the lobby's buttons read every second (goal: under 100 ns).

#include "features/framework/product/ProductFeatureTestSupport.h"
#include "rewards/features/LiveDesignPointsFeature.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "player/record/SkuTransactionContext.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"

#include "framework/common/DateTimeUtility.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

// Counts the events and keeps none, so that the benchmark measures the feature, not a growing list.
class CountingAnalytics final : public Analytics::IAnalyticsProvider {
public:
    using IAnalyticsEventLogger::LogEvent;
    void LogEvent(const Analytics::AnalyticsEvent&) override { ++events; }
    void SetUserPropertyValue(const Analytics::AnalyticsEventParameter&) override {}
    // Read after the timed loop and compared with the iteration count, so a run in which awards
    // stopped producing events is reported as an error instead of a fast figure.
    std::int64_t events = 0;
};

// Every campaign time below is an offset from the world's own clock, not the machine's, so the
// figures do not depend on the day the benchmark runs.
std::int64_t Now(const Testing::FeatureTestWorld& world) {
    return DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow());
}

void BM_DesignPointsAwardHandler(benchmark::State& state) {
    Testing::FeatureTestWorld world;
    auto records = std::make_shared<Testing::TaggedRecords<DesignPointsConfig>>("designPoints");
    // The empty record holder is served first and its config assigned further down; both hold the
    // same object through a shared pointer, so the config only has to be in place before
    // InitializeAsync.
    world.Serve(std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, 498}), records);
    auto analytics = std::make_shared<CountingAnalytics>();
    // Added before the feature context is built over these services. The local pointer stays
    // behind so that the count can be read at the end.
    world.services->Add<Analytics::IAnalyticsProvider>(analytics);
    DesignPointsCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    campaign.s = std::vector<std::int32_t>{0, 498};
    campaign.st = Now(world) - 3600;
    campaign.d = 604800;
    campaign.mpc = 1200;
    campaign.pr.emplace();
    // Three rewards, each using its percentage as its id too, which keeps the ids distinct: 25, 60
    // and 100.
    for (const std::int32_t percents : {25, 60, 100}) {
        DesignPointsProgressRewardDto reward;
        reward.prid = percents;
        reward.pp = percents;
        campaign.pr->push_back(reward);
    }
    records->config = std::make_shared<DesignPointsConfig>();
    records->config->sg = Segments::LogicGate::And;
    records->config->c.emplace();
    records->config->c->push_back(campaign);
    auto feature = std::make_shared<LiveDesignPointsFeature>(std::make_shared<FeatureContext>(world.services));
    world.Pump(feature->InitializeAsync({}));
    // The context and the one-point item are built once, outside the loop, so that the timing
    // holds the award and not their construction.
    const SkuTransactionContext context("Purchase", "Trail", Funnel::Create("Trail", "t", "f"));
    const SkuItem point(static_cast<std::uint16_t>(SkuId::DesignPoint), 1);
    for (auto _ : state) {
        world.player->Inventory().Add(point, context);
        // Each pass awards one point, so the count climbs until it reaches 1100 and is then reset,
        // 100 short of the 1200 set in mpc. Without the reset a long run would end up measuring
        // awards on a full bar. The reset itself is kept out of the timing.
        if (feature->DesignPointsCount() >= 1100) {
            state.PauseTiming();
            feature->ResetCurrentOffer();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(analytics->events);
    // A lower bound: at least one event per award is required, and further events do not fail the
    // run.
    if (analytics->events < static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("an award sent no event");
    }
}
BENCHMARK(BM_DesignPointsAwardHandler);

void BM_ActiveSeasonalRoom(benchmark::State& state) {
    Testing::FeatureTestWorld world;
    auto records = std::make_shared<Testing::TaggedRecords<SeasonalRoomConfig>>("seasonal_rooms");
    world.Serve(std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, 40}), records);
    records->config = std::make_shared<SeasonalRoomConfig>();
    records->config->sg = Segments::LogicGate::And;
    records->config->c.emplace();
    for (std::int32_t id = 1; id <= 8; ++id) {
        SeasonalRoomCampaignDto room;
        room.id = id;
        room.f = "Room" + std::to_string(id);
        // Rooms 1 to 7 carry 77, which is not among the listed segments 0 and 40; room 8 alone
        // carries 0. The one room that matches the list is therefore the last of the eight.
        room.s = std::vector<std::int32_t>{id == 8 ? 0 : 77};
        room.st = Now(world) - 3600;
        room.et = Now(world) + 86400;
        records->config->c->push_back(room);
    }
    auto feature = std::make_shared<LiveSeasonalRoomsFeature>(std::make_shared<FeatureContext>(world.services));
    world.Pump(feature->InitializeAsync({}));
    // Checked before the loop, because a lookup that finds nothing would still give a figure, but
    // for the wrong case.
    if (!feature->ActiveSeasonalRoom()) {
        state.SkipWithError("no active room");
        return;
    }
    for (auto _ : state) {
        SeasonalRoomPtr room = feature->ActiveSeasonalRoom();
        benchmark::DoNotOptimize(room);
    }
}
BENCHMARK(BM_ActiveSeasonalRoom);

} // namespace
