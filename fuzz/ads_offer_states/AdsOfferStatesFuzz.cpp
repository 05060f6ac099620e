// The ads' offer features' states saved in the player's feature states ("LowEcpmRV", "NoAdsTooltip"): any text
// restores a feature without an error escaping; the offers' campaign holds no negative index or used capacity;
// the tooltip's campaigns are configured ones with no negative show count, none both active and finished; what a
// feature saves restores the same state again.

#include "FuzzSupport.h"

#include "tests/ads/rules/LowEcpmRVWorld.h"
#include "tests/features/framework/FrameworkTestSupport.h"

#include "ads/rules/NoAdsTooltipFeature.h"

#include "framework/json/FieldBasedJson.h"

#include <algorithm>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Runs the text through one world twice: the first start restores from the input, the second from
// what the first one wrote. Only the index, the used capacity and the shown flag are compared, so
// other differences between the two campaigns would pass unseen.
void Offers(const std::string& text) {
    Testing::LowEcpmRVWorld world;
    world.Configure({{101, "com.corvella.garden"}, {102, "com.other.app", true}, {103, "com.corvella.mahjong"}}, 3);
    world.Saved(text);
    world.Start();
    const auto campaign = world.Campaign();
    Fuzz::Check(campaign != nullptr, "no campaign with one configured");
    Fuzz::Check(campaign->CurrentIndex() >= 0 && campaign->UsedCapacity() >= 0, "a negative index or capacity");
    std::shared_ptr<LowEcpmRV::LowEcpmRVItem> item;
    // Having no current item is a valid outcome and skips the check; an item that is handed out
    // must carry the campaign's index as its ordinal.
    if (campaign->TryGetCurrentLowEcpmItem(item)) {
        Fuzz::Check(item != nullptr && item->OrdinalId() == campaign->CurrentIndex(), "the current item is not");
    }
    // Either answer is fine here, the call only has to return without throwing. It runs before the
    // values below are read, so any change it made would be part of what is saved and compared.
    static_cast<void>(campaign->IsReadyToPresent());
    const std::int32_t index = campaign->CurrentIndex();
    const std::int32_t used = campaign->UsedCapacity();
    // Kept for a one-way comparison after the second start: true may turn into false, but false
    // turning into true fails.
    const bool shown = world.feature->IsAlreadyShown();
    world.feature->WriteStateNow();
    const std::string saved = world.SavedState();
    Fuzz::Check(!saved.empty(), "nothing saved");

    world.Start();
    const auto again = world.Campaign();
    Fuzz::Check(again && again->CurrentIndex() == index && again->UsedCapacity() == used,
                "the saved campaign did not restore as it was");
    // A restored campaign leaves the shown flag false; without one the flag itself is restored.
    Fuzz::Check(!world.feature->IsAlreadyShown() || shown, "an offer shown from nowhere");
}

// Makes the same round trip with two features over one fixture: the second reads whatever the
// first left under the shared feature tag, with the configuration unchanged between them.
void Tooltip(const std::string& text) {
    Features::Testing::FrameworkFixture fixture;
    NoAdsTooltipConfig config;
    config.sg = Segments::LogicGate::And;
    // The campaign list is optional, so it has to be created before the loop pushes into it
    // through the arrow; each campaign's trigger list below needs the same.
    config.c.emplace();
    // The ids 3, 4 and 5 are also the bounds of the range checks further down, so a campaign added
    // here with id 6 would fail them until they are widened.
    for (const auto& [id, trigger, shows] :
         {std::tuple{3, "LOGIN", 2}, std::tuple{4, "EVERY_X_LEVELS", 3}, std::tuple{5, "AFTER_X_LEVEL", 1}}) {
        NoAdsTooltipCampaignDto campaign;
        campaign.id = id;
        campaign.sg = Segments::LogicGate::And;
        Features::FeatureTriggerDto record;
        record.id = trigger;
        record.yi = shows;
        record.xi = 5;
        campaign.t.emplace();
        campaign.t->push_back(record);
        config.c->push_back(std::move(campaign));
    }
    fixture.records->Set("noads_tooltip", config);
    fixture.player->Features().SetValue(NoAdsTooltipFeature::FeatureTag, text);
    auto feature = Features::AbstractFeature::Create<NoAdsTooltipFeature>(fixture.Context());
    fixture.Pump(feature->InitializeAsync({}));
    for (const auto& campaign : feature->ActiveCampaigns()) {
        Fuzz::Check(campaign->Id() >= 3 && campaign->Id() <= 5, "an active campaign not configured");
        Fuzz::Check(campaign->ShowCount() >= 0, "a negative show count");
        const auto& finished = feature->FinishedCampaigns();
        Fuzz::Check(std::find(finished.begin(), finished.end(), campaign->Id()) == finished.end(),
                    "a campaign both active and finished");
    }
    for (const std::int32_t id : feature->FinishedCampaigns()) {
        Fuzz::Check(id >= 3 && id <= 5, "a finished campaign not configured");
    }
    // Moves the feature on from the state it restored, so that what is compared below can include
    // changes made by a trigger and an update.
    static_cast<void>(feature->TryUpdateTrigger("LOGIN"));
    feature->Update();
    std::string saved;
    Fuzz::Check(fixture.player->Features().TryGetValue(NoAdsTooltipFeature::FeatureTag, saved), "nothing saved");
    // Active campaigns are compared by number only, finished ones by their whole list of ids.
    const auto active = feature->ActiveCampaigns().size();
    const auto finished = feature->FinishedCampaigns();

    auto again = Features::AbstractFeature::Create<NoAdsTooltipFeature>(fixture.Context());
    fixture.Pump(again->InitializeAsync({}));
    Fuzz::Check(again->ActiveCampaigns().size() == active && again->FinishedCampaigns() == finished,
                "the saved state did not restore as it was");
}

} // namespace

// The same bytes serve as both saved states; each function builds its own world or fixture, and
// the text is passed unchanged to both.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    Offers(text);
    Tooltip(text);
    return 0;
}
