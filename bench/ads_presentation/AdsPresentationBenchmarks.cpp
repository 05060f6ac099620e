// The ads' presentation hot paths, with their goals: the no-ads timer's frame (the time left of the two timed
// items and its text: under 1 us); the low-eCPM campaign's IsReadyToPresent over 4 items whose apps are asked of
// the simulated Android device through the Java bridge, the last one not installed (under 50 us).

#include "tests/ads/rules/LowEcpmRVWorld.h"

#include "ads/presentation/NoAdsRules.h"
#include "ads/rules/NoAdsFeature.h"

#include "features/framework/product/FeatureContext.h"
#include "platform/android/JavaVm.h"
#include "platform/android/SimulatedAndroidDevice.h"
#include "player/skus/SkuItem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

void BM_NoAdsTimerFrame(benchmark::State& state) {
    Features::Testing::FrameworkFixture world;
    world.services->Add<Data::IDataProvider>(world.records);
    world.records->Set("noAds", NoAdsConfig{});
    world.player->Inventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::NoAds), 6 * 24 * 60 + 23 * 60), {});
    auto feature = std::make_shared<NoAdsFeature>(std::make_shared<FeatureContext>(world.services), 0, 1.0);
    world.Pump(feature->InitializeAsync({}));
    for (auto _ : state) {
        const SkuDuration left = feature->NoAdsDurationLeft();
        std::string text = NoAdsRules::TimerText(left, nullptr);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NoAdsTimerFrame);

void BM_LowEcpmIsReadyToPresentOverFourItems(benchmark::State& state) {
    Engine::SimulatedAndroidDeviceOptions device;
    device.InstalledPackages = {"com.corvella.garden", "com.corvella.solitaire", "com.corvella.mahjong"};
    Engine::JavaVmScope vm(Engine::SimulatedAndroidDevice::CreateVm(device));
    Tillora::Testing::LowEcpmRVWorld world;
    world.Configure({{101, "com.corvella.garden"},
                     {102, "com.corvella.solitaire"},
                     {103, "com.corvella.mahjong"},
                     {104, "com.corvella.lexiweave"}},
                    4);
    LowEcpmRV::LowEcpmRVServices services;
    world.feature = Features::AbstractFeature::Create<LowEcpmRV::LowEcpmRVFeature>(
        world.Context(), Features::FeatureOptions{}, nullptr, services);
    world.Pump(world.feature->InitializeAsync({}));
    const auto campaign = world.Campaign();
    if (!campaign || !campaign->IsReadyToPresent()) {
        state.SkipWithError("the campaign is not ready: the device's answers did not arrive");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(campaign->IsReadyToPresent());
    }
}
BENCHMARK(BM_LowEcpmIsReadyToPresentOverFourItems);

} // namespace
