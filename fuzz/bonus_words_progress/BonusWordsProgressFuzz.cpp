// The bonus-words state saved in the player's feature states, in its form {"fwf", "bwc", "c": {"cid", "tsa", "i"}}
// or the earlier {"campaign", "bar", "progress"}: any text reads or is refused with a reason; a feature started on
// it stays on one of its campaign's bars, a word counted on it leaves the count at 0 or above, and what it saves
// reads back as the same state in the new form.

#include "FuzzSupport.h"

#include "tests/features/framework/FrameworkTestSupport.h"

#include "events/bonuswords/BonusWordsFeature.h"
#include "events/bonuswords/BonusWordsProgress.h"
#include "events/bonuswords/BonusWordsState.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

BonusWordsConfig TwoBars() {
    BonusWordsConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    BonusWordsCampaignDto campaign;
    campaign.id = 4;
    campaign.sg = Segments::LogicGate::And;
    campaign.p.emplace();
    campaign.p->push_back(BonusWordProgressBar{.mp = 2, .r = {}});
    campaign.p->push_back(BonusWordProgressBar{.mp = 3, .r = {}});
    config.c->push_back(campaign);
    return config;
}

bool SameState(const BonusWordsState& a, const BonusWordsState& b) {
    return a.fwf == b.fwf && a.bwc == b.bwc && a.c.has_value() == b.c.has_value() &&
           (!a.c || (a.c->cid == b.c->cid && a.c->tsa == b.c->tsa && a.c->i == b.c->i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    std::string error;
    if (const auto progress = BonusWordsProgress::Read(text, error)) {
        std::string again;
        Fuzz::Check(BonusWordsProgress::Read(progress->Write(), again) == progress,
                    "an earlier progress written did not read back the same");
    }
    try {
        const BonusWordsStateText read = ReadBonusWordsState(text);
        const BonusWordsStateText again = ReadBonusWordsState(WriteBonusWordsState(read.State));
        Fuzz::Check(!again.Older && SameState(again.State, read.State), "a state written did not read back the same");
    } catch (const std::exception& refused) {
        Fuzz::Check(refused.what()[0] != '\0', "a refusal without a reason");
    }

    Features::Testing::FrameworkFixture fixture;
    fixture.records->Set(BonusWordsFeature::DataSet, TwoBars());
    fixture.player->Features().SetValue(BonusWordsFeature::FeatureTag, text);
    auto feature = Features::AbstractFeature::Create<BonusWordsFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    std::shared_ptr<BonusWordsCampaign> campaign = feature->ActiveCampaign();
    Fuzz::Check(campaign != nullptr, "the fixed data set gave no campaign");
    Fuzz::Check(campaign->CurrentBar() != nullptr && campaign->CurrentBar()->Index() < 2,
                "the campaign went past its bars");
    // A counted word keeps the count within its range, whatever the saved one was.
    campaign->AddBonusWord("FUZZ", feature->CreateFunnel("WordGame", "word_selected"));
    Fuzz::Check(feature->CollectedBonusWordCount() >= 0, "the count went below 0");
    feature->Update();
    std::string saved;
    Fuzz::Check(fixture.player->Features().TryGetValue(BonusWordsFeature::FeatureTag, saved), "nothing saved");
    const BonusWordsStateText written = ReadBonusWordsState(saved);
    Fuzz::Check(!written.Older, "the earlier form was saved again");
    Fuzz::Check(SameState(written.State, feature->CurrentState()), "the saved state is not the feature's");
    return 0;
}
