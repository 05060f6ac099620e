// The bonus-words progress saved in the player's feature states: any text reads as a progress or is refused
// with a reason, a progress read is written back to a text that reads as the same progress, and a campaign
// started on the stored text stays on one of its bars with a progress of at least 0.

#include "FuzzSupport.h"

#include "tests/player/state/PlayerTestSupport.h"

#include "events/bonuswords/BonusWordsFeature.h"
#include "events/bonuswords/BonusWordsProgress.h"
#include "framework/core/Clock.h"
#include "player/state/PlayerFeatures.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

constexpr const char* TwoBars = R"({"c": [{"id": 4, "p": [{"mp": 2, "r": {"skus": [1, 25]}}, {"mp": 3}]}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    std::string error;
    if (const auto progress = BonusWordsProgress::Read(text, error)) {
        std::string again;
        Fuzz::Check(BonusWordsProgress::Read(progress->Write(), again) == progress,
                    "a progress written did not read back the same");
    } else {
        Fuzz::Check(!error.empty(), "a refusal without a reason");
    }

    auto clock = std::make_shared<ManualClock>();
    auto player = Testing::MakeTestPlayer(clock);
    player->Features().SetState(BonusWordsFeature::Tag, text);
    auto feature = std::make_shared<BonusWordsFeature>(nullptr, nullptr, clock);
    feature->SetProgressStore(std::shared_ptr<IKeyValueStorage>(player, &player->Features()), nullptr);
    feature->InitializeFromText(std::string(TwoBars), nullptr);
    const auto campaign = feature->Campaign();
    Fuzz::Check(campaign != nullptr, "the fixed data set gave no campaign");
    Fuzz::Check(campaign->CurrentBarIndex() < 2, "the campaign went past its bars");
    Fuzz::Check(campaign->CurrentProgressBar()->Progress().Value() >= 0, "a progress below 0");
    return 0;
}
