// The ads rules' hot paths, with their goals: the ads feature's CanShowRewardedVideo over 11 loaded units (4
// rewarded videos, 4 interstitials, 3 banners; under 2 us, nothing allocated: "allocs/op"; within 3 times the
// bidding presenter's own CanPresent over the same units); CanShowInterstitial over them (under 2 us); a cap
// book's IsAllow over 20 placements (under 150 ns per placement).

#include "tests/ads/rules/AdsFeatureWorld.h"

#include "ads/runtime/BiddingAdPresenter.h"
#include "ads/runtime/HighestValueBiddingProvider.h"

#include "framework/core/ReplacedAllocator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using Corvella::Ads::Testing::FakeAdUnit;

// The world's two units and nine more: 4 rewarded videos, 4 interstitials and 3 banners, all loaded.
void ElevenUnits(Tillora::Testing::AdsFeatureWorld& world) {
    // Starts at 1 because the world already has one video and one interstitial. Three more of each
    // and the three banners make 2 + 6 + 3 = 11. The added videos are loaded at 1.1, 1.2 and 1.3
    // and the interstitials at 2.1, 2.2 and 2.3, so no two of these six are worth the same.
    for (int i = 1; i < 4; ++i) {
        auto video = FakeAdUnit::RewardedVideo("video-" + std::to_string(i));
        video->Load(1.0 + i * 0.1);
        world.provider->Add(video);
        auto inter = FakeAdUnit::Interstitial("inter-" + std::to_string(i));
        inter->Load(2.0 + i * 0.1);
        world.provider->Add(inter);
    }
    for (int i = 0; i < 3; ++i) {
        auto banner = FakeAdUnit::Banner("banner-" + std::to_string(i));
        banner->Load(0.5);
        world.provider->Add(banner);
    }
}

// Writes the records and the game configuration that the feature works from. Both feature
// benchmarks call it before world.Start(), so the feature starts with these caps and overrides in
// place.
void Configure(Tillora::Testing::AdsFeatureWorld& world) {
    AdsCampaignDto budget;
    budget.sg = Segments::LogicGate::Or;
    budget.s = std::vector<std::int32_t>{0};
    budget.rvcap = 50;
    budget.iscap = 50;
    world.records->config->generalCaps = std::vector<AdsCampaignDto>{budget};
    std::vector<AdCapsDto> caps;
    // One cap for each placement the benchmarks ask about: a rewarded video at OutOfMoves and an
    // interstitial at LevelCompleted. A placement renamed in a benchmark has to be renamed here as
    // well, or its cap no longer applies to it.
    for (const auto* placement : {"OutOfMoves", "LevelCompleted"}) {
        AdCapsDto entry;
        entry.ap = placement;
        entry.s = std::vector<std::int32_t>{0};
        entry.c = 20;
        // The loop variable is a character pointer; building a string makes this a comparison of
        // the text and not of addresses.
        entry.at = std::string(placement) == "OutOfMoves" ? AdvertisementTypes::RewardVideoAds
                                                          : AdvertisementTypes::Interstitial;
        caps.push_back(entry);
    }
    world.records->config->adCaps = caps;
    world.gameConfig->values["rv_override_segments"] = "0";
    // The same 1.5 that the presenter benchmark sets directly on its bidding provider, so the two
    // figures can be compared.
    world.gameConfig->values["rv_interstitial_override_multiplier"] = "1.5";
}

void BM_CanShowRewardedVideo(benchmark::State& state) {
    Tillora::Testing::AdsFeatureWorld world;
    ElevenUnits(world);
    Configure(world);
    auto feature = world.Start();
    const std::string placement = "OutOfMoves";
    // Checks that the answer is yes, since a refusal could return early and time less work. This
    // first call also runs before the counting starts, so anything set up on first use is not
    // charged to the loop.
    if (!feature->CanShowRewardedVideo(placement)) {
        state.SkipWithError("no video can be shown");
        return;
    }
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        benchmark::DoNotOptimize(feature->CanShowRewardedVideo(placement));
    }
    state.counters["allocs/op"] = static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CanShowRewardedVideo);

// The yardstick for the feature's CanShowRewardedVideo: the same 11 units, asked through a
// presenter directly, without the feature and therefore without Configure. The reason and the
// winner are declared outside the loop and reused by each call.
void BM_PresenterCanPresentRewardedVideo(benchmark::State& state) {
    Tillora::Testing::AdsFeatureWorld world;
    ElevenUnits(world);
    auto bidding = std::make_shared<Ads::HighestValueBiddingProvider>();
    bidding->SetOverrideMultiplier("RewardedVideo", "Interstitial", 1.5f);
    Ads::BiddingAdPresenter presenter(bidding, world.provider);
    const Ads::AdPlacement placement("OutOfMoves");
    Ads::AdUnavailableReason reason{};
    std::shared_ptr<Ads::IAdUnitInfo> winner;
    for (auto _ : state) {
        benchmark::DoNotOptimize(presenter.CanPresent(placement, "RewardedVideo", reason, winner));
    }
}
BENCHMARK(BM_PresenterCanPresentRewardedVideo);

void BM_CanShowInterstitial(benchmark::State& state) {
    Tillora::Testing::AdsFeatureWorld world;
    ElevenUnits(world);
    Configure(world);
    auto feature = world.Start();
    const std::string placement = "LevelCompleted";
    // As with the video, a refusal would make the figure meaningless, so the benchmark stops with
    // an error instead.
    if (!feature->CanShowInterstitial(placement, false)) {
        state.SkipWithError("no interstitial can be shown");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(feature->CanShowInterstitial(placement, false));
    }
}
BENCHMARK(BM_CanShowInterstitial);

void BM_AdCapsIsAllowTwentyPlacements(benchmark::State& state) {
    auto segments = std::make_shared<Tillora::Testing::RankedSegments>();
    segments->members = {{0, 0}, {3, 1}, {7, 2}};
    std::vector<AdCapsInfo> caps;
    std::vector<std::string> placements;
    // Each placement gets two caps for different segments, so the book holds 40 entries. The last
    // argument is unique: placement 0 has 1 and 2, placement 19 has 39 and 40. All segments named
    // here are among the members set above.
    for (int i = 0; i < 20; ++i) {
        placements.push_back("Placement" + std::to_string(i));
        caps.emplace_back(placements.back(), std::vector<std::int32_t>{0, 3}, 5, 2 * i + 1);
        caps.emplace_back(placements.back(), std::vector<std::int32_t>{7}, 9, 2 * i + 2);
    }
    // The book starts from an empty state and its clock is never moved, so no passing of time
    // changes the answers during the run.
    AdCaps book(caps, segments, std::make_shared<ManualClock>(), &Tillora::Testing::PlusThreeHours, AdCapsState());
    // One watch for each placement, so the queries below run against a book that has something
    // recorded for all of them.
    for (const auto& placement : placements) {
        book.AddWatched(placement);
    }
    for (auto _ : state) {
        for (const auto& placement : placements) {
            benchmark::DoNotOptimize(book.IsAllow(placement));
        }
    }
    // One iteration asks about all 20 placements, so counting items gives the cost of a single
    // one: an iteration of 2000 ns is 100 ns per placement.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(placements.size()));
}
BENCHMARK(BM_AdCapsIsAllowTwentyPlacements);

} // namespace
