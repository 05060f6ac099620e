// The ads feature's saved state, as the next launch reads it: fetched over cap books of both formats and a
// global budget of each, then written; the written state, read by another launch, is written again the same.
// Whatever the input, nothing left in the books or budgets is negative.

#include "FuzzSupport.h"

#include "tests/ads/rules/AdsFeatureWorld.h"

#include "framework/json/FieldBasedJson.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

void Configure(Tillora::Testing::AdsFeatureWorld& world) {
    AdsCampaignDto budget;
    budget.sg = Segments::LogicGate::Or;
    budget.s = std::vector<std::int32_t>{0};
    budget.rvcap = 5;
    budget.iscap = 4;
    budget.cd1 = 60;
    world.records->config->generalCaps = std::vector<AdsCampaignDto>{budget};
    std::vector<AdCapsDto> caps(2);
    caps[0].ap = "Moves";
    caps[0].s = std::vector<std::int32_t>{0};
    caps[0].c = 3;
    caps[0].at = AdvertisementTypes::RewardVideoAds;
    caps[1].ap = "LevelCompleted";
    caps[1].s = std::vector<std::int32_t>{0};
    caps[1].c = 2;
    caps[1].at = AdvertisementTypes::Interstitial;
    world.records->config->adCaps = caps;
    world.lastRun = world.clock->UtcNow();
}

void CheckNotNegative(AdsFeature& feature) {
    Fuzz::Check(feature.GetAdsLeftUntilCap("Moves") >= 0, "videos left below 0");
    Fuzz::Check(feature.RewardedCounter()->Impressions() >= 0, "rewarded impressions below 0");
    Fuzz::Check(feature.InterstitialCounter()->Impressions() >= 0, "interstitial impressions below 0");
    Fuzz::Check(feature.RewardedCaps()->GetAdsLeftUntilCap("Moves") >= 0, "placement videos left below 0");
    Fuzz::Check(feature.InterstitialCaps()->GetAdsLeftUntilCap("LevelCompleted") >= 0,
                "placement interstitials left below 0");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    Tillora::Testing::AdsFeatureWorld world;
    Configure(world);
    world.player->Features().SetValue(AdsFeature::FeatureTag, std::string(text));
    auto feature = world.Start();
    CheckNotNegative(*feature);
    // The checks run over whatever was restored.
    feature->CanShowRewardedVideo("Moves");
    feature->CanShowInterstitial("LevelCompleted", false);
    feature->SaveFeatureState();
    const std::string written = world.SavedState();

    auto again = world.Start();
    CheckNotNegative(*again);
    again->SaveFeatureState();
    Fuzz::Check(Json::FieldBased::FromJson<AdsFeatureState>(written) ==
                    Json::FieldBased::FromJson<AdsFeatureState>(world.SavedState()),
                "a written state did not read back the same");
    return 0;
}
