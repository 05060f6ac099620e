// The timed rewards' states saved in the player's feature states ("HourlyBonus"): any text restores the feature
// without an error escaping, with a campaign whose next collect time is at most one period ahead of the clock, and
// what the feature saves restores the same next collect time again.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"

#include "player/skus/SkuId.h"
#include "rewards/features/HourlyBonusFeature.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

std::shared_ptr<HourlyBonusFeature> StartHourlyBonus(Features::Testing::FrameworkFixture& fixture) {
    Features::FeatureOptions options;
    options.AnalyticsTag = "hourly_bonus";
    auto feature = Features::AbstractFeature::Create<HourlyBonusFeature>(fixture.Context(), options);
    fixture.Pump(feature->InitializeAsync({}));
    return feature;
}

void HourlyBonus(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    HourlyBonusConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    HourlyBonusCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    campaign.d = 900;
    campaign.r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 50};
    config.c->push_back(campaign);
    fixture.records->Set("hourly_bonus", config);
    fixture.player->Features().SetValue("HourlyBonus", text);

    auto feature = StartHourlyBonus(fixture);
    std::shared_ptr<HourlyBonusCampaign> running;
    Fuzz::Check(feature->TryGetCampaign(running) && running, "no campaign");
    Fuzz::Check(running->NextCollectTime().has_value(), "no next collect time");
    const UtcTime now = fixture.clock->UtcNow();
    Fuzz::Check(*running->NextCollectTime() <= now + running->GetPeriod(), "a next collect time beyond one period");
    Fuzz::Check(running->CountdownTimer() <= running->GetPeriod(), "a countdown longer than the period");
    const std::optional<UtcTime> next = running->NextCollectTime();
    const bool ready = running->CanCollectReward();
    feature->Update();

    std::string saved;
    Fuzz::Check(fixture.player->Features().TryGetValue("HourlyBonus", saved) && !saved.empty(), "nothing saved");
    fixture.context.reset();
    auto again = StartHourlyBonus(fixture);
    std::shared_ptr<HourlyBonusCampaign> restored;
    Fuzz::Check(again->TryGetCampaign(restored) && restored, "no campaign after the restart");
    Fuzz::Check(restored->NextCollectTime().has_value() &&
                    std::chrono::floor<std::chrono::seconds>(*restored->NextCollectTime()) ==
                        std::chrono::floor<std::chrono::seconds>(*next),
                "the saved next collect time did not restore");
    Fuzz::Check(restored->CanCollectReward() == ready, "ready changed across the restart");

    if (ready) {
        const std::int64_t coins = fixture.player->Inventory().GetAmount(SkuId::Coins);
        std::shared_ptr<const SkuBundle> reward;
        Fuzz::Check(restored->TryCollectReward(nullptr, reward), "a ready bonus could not be collected");
        Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Coins) == coins + 50, "not 50 coins paid");
        Fuzz::Check(!restored->TryCollectReward(nullptr, reward), "collected twice");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    HourlyBonus(text);
    return 0;
}
