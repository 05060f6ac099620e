// The in-level events' states saved in the player's feature states ("BubbleGift", "BrilliancePoints", "LevelRush"): any
// text restores a feature without an error escaping, the bubble gift's live state holds no negative seconds and belongs
// to a configured campaign, and what the feature saves restores the same state again.

#include "FuzzSupport.h"

#include "tests/events/bubblegift/BubbleGiftTestSupport.h"
#include "tests/events/levelrush/LevelRushTestSupport.h"
#include "tests/events/seasonalquest/SeasonalQuestTestSupport.h"
#include "tests/features/framework/FrameworkTestSupport.h"

#include "events/brilliance/BrilliancePointsFeature.h"
#include "events/bubblegift/BubbleGiftFeature.h"
#include "player/skus/SkuId.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

bool SameGiftState(const BubbleGiftState& a, const BubbleGiftState& b) {
    return a.CampaignId == b.CampaignId && a.IsButterflyCollected == b.IsButterflyCollected &&
           a.ButterflyCaughtSeconds == b.ButterflyCaughtSeconds &&
           a.SecondsBeforeActivation == b.SecondsBeforeActivation && a.IsCampaignStarted == b.IsCampaignStarted &&
           a.CampaignStartedLevel == b.CampaignStartedLevel && a.LevelRewardCollected == b.LevelRewardCollected &&
           a.GiftRewardId == b.GiftRewardId && a.IsRewardAvailable == b.IsRewardAvailable;
}

void BubbleGift(const std::string& text) {
    Testing::BubbleGiftFixture fixture;
    auto delayed = Testing::Gift(2, BubbleGiftOpenType::VideoReward, 3);
    delayed.bdm = 2;
    delayed.gcem = 60;
    fixture.Configure({Testing::GiftCampaign(1, {Testing::Gift(1), delayed, Testing::Gift(5)}),
                       Testing::GiftCampaign(2, {Testing::Gift(1, BubbleGiftOpenType::HardCurrency)})});
    fixture.player->Features().SetValue("BubbleGift", text);
    auto feature = fixture.Start();
    const auto& state = feature->State();
    Fuzz::Check(state.has_value(), "no state with a campaign configured");
    Fuzz::Check(state->CampaignId == 1 || state->CampaignId == 2, "a state of a campaign not configured");
    Fuzz::Check(state->ButterflyCaughtSeconds >= 0 && state->SecondsBeforeActivation >= 0, "negative seconds");
    std::shared_ptr<const BubbleGiftItem> gift;
    Fuzz::Check(feature->TryGetCurrentBubbleGift(gift) && gift, "no current gift");
    static_cast<void>(feature->IsImpressionAvailable());
    static_cast<void>(feature->GetRewardTimeLeft());
    const BubbleGiftState restored = *state;
    fixture.Frames(*feature, 3, 0.5);
    feature.reset();

    const std::string saved = fixture.SavedState();
    Fuzz::Check(!saved.empty(), "nothing saved");
    auto again = fixture.Start();
    Fuzz::Check(again->State().has_value(), "the saved state did not restore");
    // The frames' second is saved with the next periodic save, which these frames do not reach; the restart
    // resets nothing else, as the saved activation is recent and the previous session's end is not set.
    const BubbleGiftState& expected = restored;
    Fuzz::Check(SameGiftState(*again->State(), expected), "the saved state did not restore as it was");
}

void BrilliancePoints(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    fixture.player->SetLevel(3);
    BrilliancePointsConfig config;
    config.sg = Segments::LogicGate::And;
    config.c.emplace();
    BrilliancePointsCampaignDto campaign;
    campaign.id = 1;
    campaign.sg = Segments::LogicGate::And;
    config.c->push_back(campaign);
    fixture.records->Set("brilliance_points", config);
    fixture.player->Features().SetValue("BrilliancePoints", text);
    auto feature = Features::AbstractFeature::Create<BrilliancePointsFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    const std::int64_t points = fixture.player->Inventory().GetAmount(SkuId::Brilliance);
    Fuzz::Check(points == 0 || points == 3, "the grant of the player's level was not 0 or 3 points");
    Fuzz::Check(feature->IsBalanceAdjusted(), "the grant was not recorded");
    feature->Update();
    std::string saved;
    Fuzz::Check(fixture.player->Features().TryGetValue("BrilliancePoints", saved), "nothing saved");

    auto again = Features::AbstractFeature::Create<BrilliancePointsFeature>(fixture.Context());
    fixture.Pump(again->InitializeAsync({}));
    Fuzz::Check(fixture.player->Inventory().GetAmount(SkuId::Brilliance) == points, "the level was granted twice");
}

// The seasonal quest's progression video position ("SeasonalQuest") and the season pass ("BramwellsPass"): any text
// restore both without an error escaping (a new quest then turns the pass off), and the saved video position restores
// as it was saved.
void SeasonalQuestStates(const std::string& text) {
    Testing::QuestFixture fixture;
    fixture.ConfigureQuests({Testing::TestQuest(1)}, {Testing::TestLevel(0, 2)});
    fixture.player->Features().SetValue("SeasonalQuest", text);
    fixture.player->Features().SetValue("BramwellsPass", text);
    auto feature = fixture.StartFeature();
    feature->TryShowProgressionRv();
    Fuzz::Check(!feature->Pass()->IsPass(), "the pass outlived the start of a quest");
    feature->SaveCachedRvProgress();
    auto again = fixture.StartFeature();
    Fuzz::Check(again->LastProgressRvIndex() == feature->LastProgressRvIndex(), "the video position did not restore");
}

// The level rush ("LevelRush"): any text restores the feature without an error escaping; a restored streak lies
// within the stages' total and the seen progress within the streak; what the feature saves restores the same.
void LevelRush(const std::string& text) {
    Testing::RushFixture fixture;
    fixture.Configure({Testing::RushCampaign(1, LevelRushTypes::SKU, Testing::ThreeFiveSeven())});
    fixture.player->Features().SetValue(LevelRushFeature::FeatureTag, text);
    auto feature = fixture.Start();
    std::shared_ptr<LevelRushCampaign> campaign;
    feature->TryGetCampaign(campaign);
    const auto& current = feature->CurrentCampaign();
    if (!current) {
        return;
    }
    Fuzz::Check(current->Progress() >= 0 && current->Progress() <= current->MaxProgress(),
                "a restored streak outside the stages' total");
    Fuzz::Check(current->LastSeenProgress() >= 0 && current->LastSeenProgress() <= current->Progress(),
                "a restored seen progress outside the streak");
    feature->Update();
    auto again = fixture.Start();
    again->TryGetCampaign(campaign);
    const auto& restored = again->CurrentCampaign();
    Fuzz::Check(restored && restored->Progress() == current->Progress() &&
                    restored->LastSeenProgress() == current->LastSeenProgress() &&
                    restored->IsStarted() == current->IsStarted() &&
                    restored->IsEverFailed() == current->IsEverFailed() &&
                    restored->CurrentStageIndex() == current->CurrentStageIndex(),
                "the saved rush did not restore as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    BubbleGift(text);
    BrilliancePoints(text);
    SeasonalQuestStates(text);
    LevelRush(text);
    return 0;
}
