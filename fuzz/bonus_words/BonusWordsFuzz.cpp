// The "bonus_words" data set as the bonus-words feature reads it: any text gives a campaign or none (a text
// that does not read leaves the feature off), and a level's worth of words on that campaign keeps its bar
// consistent: the counter never goes below 0, a bar pays only when full and paying takes its words off, and a
// bar that cannot be paid stays unpaid.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"

#include "events/bonuswords/BonusWordsFeature.h"
#include "framework/json/FieldBasedJson.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BonusWordsConfig config;
    try {
        config = Json::FieldBased::FromJson<BonusWordsConfig>(std::string(Fuzz::AsText(data, size)));
    } catch (const std::exception&) {
        return 0;
    }
    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set(BonusWordsFeature::DataSet, config);
    auto feature = Features::AbstractFeature::Create<BonusWordsFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    std::shared_ptr<IBonusWordsCampaign> campaign;
    if (!feature->TryGetCampaign(campaign)) {
        return 0;
    }
    const auto funnel = feature->CreateFunnel("WordGame", "word_selected");
    for (int i = 0; i < 40; ++i) {
        campaign->AddBonusWord("W" + std::to_string(i % 30), funnel);
        campaign->BonusWordFailed("X", i % 2 == 0, funnel);
        const auto bar = campaign->CurrentProgressBar();
        Fuzz::Check(bar != nullptr, "a running campaign without a bar");
        const std::int32_t before = feature->CollectedBonusWordCount();
        Fuzz::Check(before >= 0, "the counter went below 0");
        Fuzz::Check(bar->Reward() != nullptr, "a bar without a reward bundle");
        std::shared_ptr<const SkuBundle> reward;
        const bool full = bar->CanCollectReward();
        const bool paid = bar->TryCollectReward(funnel, reward);
        Fuzz::Check(!paid || full, "a bar paid while not full");
        const std::int32_t need = dynamic_cast<const BonusWordsBar&>(*bar).MaxProgress();
        Fuzz::Check(!paid || (need > 0 && before >= need), "a bar paid short of its need");
        Fuzz::Check(!paid || feature->CollectedBonusWordCount() == before - need, "a paid bar took off not its need");
        Fuzz::Check(paid == (reward != nullptr), "a payment without its reward");
        Fuzz::Check(paid || feature->CollectedBonusWordCount() == before, "a refused bar took words off");
    }
    return 0;
}
