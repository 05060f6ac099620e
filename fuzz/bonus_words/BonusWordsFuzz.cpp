// The "bonus_words" data set as the bonus-words feature reads it: any text gives a campaign or none (a text
// that does not read is logged), and a level's worth of words on that campaign keeps its bar consistent: the
// progress never goes below 0, a bar pays only when full and paying takes its words off, and a bar that
// cannot be paid stays unpaid.

#include "FuzzSupport.h"

#include "tests/player/state/PlayerTestSupport.h"

#include "events/bonuswords/BonusWordsFeature.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Clock.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto clock = std::make_shared<ManualClock>();
    auto player = Testing::MakeTestPlayer(clock);
    auto feature = BonusWordsFeature::FromText(std::string(Fuzz::AsText(data, size)),
                                               std::shared_ptr<IPlayerInventory>(player, &player->Inventory()),
                                               std::make_shared<StrongReferenceMessenger>(), clock, nullptr);
    std::shared_ptr<IBonusWordsCampaign> campaign;
    if (!feature->TryGetCampaign(campaign)) {
        return 0;
    }
    const auto funnel = feature->CreateFunnel("WordGame", "word_selected");
    for (int i = 0; i < 40; ++i) {
        campaign->AddBonusWord("W" + std::to_string(i % 30), funnel);
        campaign->BonusWordFailed("X", i % 2 == 0, funnel);
        const auto bar = campaign->CurrentProgressBar();
        if (!bar) {
            continue;
        }
        const IntProgress before = bar->Progress();
        Fuzz::Check(before.Value() >= 0, "a bar's progress went below 0");
        Fuzz::Check(bar->Reward() != nullptr, "a bar without a reward bundle");
        std::shared_ptr<const SkuBundle> reward;
        const bool full = bar->CanCollectReward();
        const bool paid = bar->TryCollectReward(funnel, reward);
        Fuzz::Check(paid == full, "a bar paid while not full, or a full bar did not pay");
        Fuzz::Check(!paid || (before.MaxValue() > 0 && before.Value() >= before.MaxValue()),
                    "a bar paid short of its need");
        Fuzz::Check(paid == (reward != nullptr), "a payment without its reward");
    }
    return 0;
}
