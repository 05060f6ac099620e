// The level's gift costs: one frame of the flying-gift controller while it polls for a popup with no gift current
// (goal: under 1 us), and one balloon request of the video gift over a campaign of three items with four
// rewards each (goal: under 2 us).

#include "events/gifts/InGameRVGiftFeature.h"
#include "events/gifts/screens/InGameFlyingGiftController.h"

#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include <benchmark/benchmark.h>

namespace Corvella::Tillora {
namespace {

class BenchGiftView final : public IFlyingGiftView {
public:
    void SetRootActive(bool) override {}
    void SetTimerActive(bool) override {}
    void SetTimerText(const std::string&) override {}
    void SetGiftType(FlyGiftType) override {}
    void MoveInWave(float) override {}
    bool IsGiftOnScreen() const override { return false; }
    void ResetView(bool) override {}
    std::optional<float> PlayExplode() override { return std::nullopt; }
    void ShowSticky() override {}
    void HideSticky() override {}
};

class NoGiftSource final : public IInLevelGiftSource {
public:
    FlyGiftType GiftType() const override { return FlyGiftType::Popup; }
    SkuBundle Reward() const override { return SkuBundle(); }
    // Returns false without writing the four output arguments, so a caller has to go by the return
    // value alone.
    bool TryGetSetup(std::int32_t&, std::int32_t&, bool&, bool&) override {
        ++asked;
        return false;
    }
    UtcTime GetFinishTime(std::int32_t) override { return UtcTime{}; }
    void ItemShown() override {}
    void ItemSkipped() override {}
    void GiftButtonClickHandler() override {}
    void BoardCompleteHandler() override {}
    std::int64_t asked = 0;
};

void BM_FlyingGiftPollingFrame(benchmark::State& state) {
    const auto clock = std::make_shared<ManualClock>();
    const auto popup = std::make_shared<NoGiftSource>();
    InGameFlyingGiftController controller(std::make_shared<BenchGiftView>(), clock, FlyingGiftHost{}, nullptr, popup,
                                          nullptr);
    // Comes before the timed loop, so starting the controller is not measured.
    controller.RunFlyingGift();
    for (auto _ : state) {
        // The manual clock moves only when told, so it is advanced by the same 16 ms that Update
        // receives; the two views of time stay in step.
        clock->Advance(std::chrono::milliseconds(16));
        controller.Update(0.016F);
    }
    // Without this check, a controller that never polled would pass as a very fast one.
    if (popup->asked == 0) {
        state.SkipWithError("the popup source was never asked");
    }
}
BENCHMARK(BM_FlyingGiftPollingFrame);

class BenchVideos final : public IRewardedVideoAds {
public:
    bool CanShowRewardedVideo(const std::string&) override { return true; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 1; }
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}
    bool TryGetRewardedVideoEcpm(const std::string&, double& ecpm) override {
        // Lies between the 2.0 and 5.0 configured below: three of an item's four rewards are under
        // this value and one is above it.
        ecpm = 3.5;
        return true;
    }
};

void BM_TryGetBalloonItem(benchmark::State& state) {
    MainThreadQueue queue;
    // The scope holds a pointer to the queue, so the queue is declared first and destroyed last.
    // The same queue is passed to RunUntilComplete below.
    SynchronizationContextScope scope{&queue};
    const auto clock = std::make_shared<ManualClock>(Testing::TestNow());
    const auto player = Testing::MakeTestPlayer(clock);
    auto records = std::make_shared<Testing::TaggedRecords<InGameRVGiftConfig>>(InGameRVGiftFeature::FeatureTag,
                                                                                std::make_shared<InGameRVGiftConfig>());
    InGameRVGiftCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::Or;
    campaign.s = std::vector<std::int32_t>{0};
    campaign.c = 1 << 30;
    // Puts an empty list into the optional; the push_back through -> further down needs a value to
    // be there.
    campaign.items.emplace();
    for (std::int32_t id = 1; id <= 3; ++id) {
        InGameRVGiftItemDto item;
        item.id = id;
        item.c = 1 << 30;
        item.r.emplace();
        for (const double ecpm : {0.0, 1.0, 2.0, 5.0}) {
            InGameRvGiftRewardDto reward;
            reward.ecpm = ecpm;
            reward.sx2ap = ecpm == 2.0;
            // The second id tells the rewards apart: 0.0, 1.0, 2.0 and 5.0 give 10, 11, 12 and 15.
            // The cast loses nothing, as the values are whole.
            reward.rw.skus = std::vector<std::int64_t>{1, 10 + static_cast<std::int64_t>(ecpm)};
            item.r->push_back(reward);
        }
        campaign.items->push_back(item);
    }
    records->config->c.emplace();
    // Stores a copy, so the campaign has to be complete by now; later changes to the local would
    // not reach the records.
    records->config->c->push_back(campaign);
    auto services = std::make_shared<ServiceRegistry>();
    Testing::ServeFeature(
        *services, player, clock,
        std::make_shared<Testing::ListedSegments>(std::vector<std::int32_t>{0, InGameRVGiftFeature::FeatureSegment}),
        records);
    auto feature = std::make_shared<InGameRVGiftFeature>(std::make_shared<FeatureContext>(services),
                                                         std::make_shared<BenchVideos>());
    RunUntilComplete(feature->InitializeAsync({}), queue);
    std::shared_ptr<InGameRVGiftItem> item;
    const InGameRvGiftReward* gift = nullptr;
    double ecpm = 0.0;
    bool sticky = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(feature->TryGetBalloonItem(item, gift, ecpm, sticky));
    }
    // The pointer starts null, so finding it still null means that no request delivered a reward.
    if (gift == nullptr) {
        state.SkipWithError("no balloon");
    }
}
BENCHMARK(BM_TryGetBalloonItem);

} // namespace
} // namespace Corvella::Tillora
