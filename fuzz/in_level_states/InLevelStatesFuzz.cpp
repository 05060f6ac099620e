// The in-level reward states saved in the player's feature states ("InGameReward", "EndLevelReward"): any text
// restores both features without an error escaping, a restored item never holds more capacity than configured,
// the end-level count belongs to the active campaign, and what the features save restores the same counters.

#include "FuzzSupport.h"

#include "tests/events/inlevel/InLevelTestSupport.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

// Restores two configured campaigns from the text, adds a custom one, then compares every item's
// capacity across a restart over the same player.
void InGameRewards(const std::string& text) {
    Testing::InGameRewardsWorld world;
    world.player->SetLevel(3);
    world.Add(Testing::InGameRewardsWorld::Campaign(1, {Testing::RewardItem(2, 1, 4), Testing::RewardItem(0, 0, 3)}));
    world.Add(Testing::InGameRewardsWorld::Campaign(2, {Testing::RewardItem(1, 0, 2, 20, true)}));
    // The text has to be in the player's states before Start, or the feature would have nothing of
    // it to restore.
    world.player->Features().SetValue("InGameReward", text);
    auto feature = world.Start();
    InGameRewardItem::CustomValues custom;
    // This id lies apart from the configured 1 and 2, so the limit check below can tell the custom
    // campaign by it.
    custom.CampaignId = 1000000;
    custom.Capacity = 5;
    custom.ImpressionsPeriod = 1;
    feature->CreateCustomCampaign(custom);
    std::vector<std::shared_ptr<InGameRewardItem>> items;
    for (const bool island : {false, true}) {
        feature->TryGetInGameRewardsCampaignsItems(island, items);
    }
    for (const auto& campaign : feature->ActiveCampaigns()) {
        for (const auto& item : campaign->Items()) {
            // One limit serves all items of a campaign: 5 for the custom one, 2 for campaign 2 and
            // 4 for both items of campaign 1.
            const std::int32_t configured = campaign->Id() == 1000000 ? 5 : (campaign->Id() == 2 ? 2 : 4);
            Fuzz::Check(item->Capacity() <= configured, "a restored capacity above the configured one");
        }
    }
    // The level starts before the capacities are noted, so whatever it changes in them must
    // survive the save too.
    world.StartLevel(*feature);
    std::vector<std::int32_t> capacities;
    for (const auto& campaign : feature->Campaigns().Values()) {
        for (const auto& item : campaign->Items()) {
            capacities.push_back(item->Capacity());
        }
    }
    // Save first, then release: the second feature can learn these counters only through the
    // player's saved states.
    feature->UpdateSaveState();
    feature.reset();
    auto again = world.Start();
    std::vector<std::int32_t> restored;
    for (const auto& campaign : again->Campaigns().Values()) {
        for (const auto& item : campaign->Items()) {
            restored.push_back(item->Capacity());
        }
    }
    // The lists match by length and position, so a campaign that is lost or comes back in another
    // order fails as well.
    Fuzz::Check(restored == capacities, "the saved capacities did not restore as they were");
}

void EndLevelReward(const std::string& text) {
    Testing::EndLevelWorld world;
    world.player->SetLevel(7);
    world.Add(Testing::EndLevelWorld::Campaign(4, 3, 2));
    world.player->Features().SetValue("EndLevelReward", text);
    auto feature = world.Start();
    Fuzz::Check(feature->Model() && feature->Model()->CampaignId == 4, "a count of another campaign");
    const std::int64_t paid = world.Screen(*feature);
    // Nothing paid is a valid outcome, since the restored text decides whether a reward is still
    // due.
    Fuzz::Check(paid == 0 || paid == 30, "paid another amount");
    Fuzz::Check(world.Screen(*feature) == 0, "paid twice at one level");
    // A copy, because the model is compared after its feature has been released.
    const EndLevelRewardFeatureStateModel model = *feature->Model();
    feature.reset();
    auto again = world.Start();
    Fuzz::Check(again->Model() && again->Model()->Capacity == model.Capacity &&
                    again->Model()->LastCollectedLevel == model.LastCollectedLevel,
                "the saved count did not restore as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(Fuzz::AsText(data, size));
    InGameRewards(text);
    EndLevelReward(text);
    return 0;
}
