// The seasonal quest's events as the event manager receives them: their parameters in order, the quest's start
// without a stage, a game funnel or a campaign, and the claim's reward kind.

#include "events/seasonalquest/SeasonalQuestAnalytics.h"

#include "support/AnalyticsEventLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

SeasonalQuestEvent QuestEvent(const char* name) {
    SeasonalQuestEvent event;
    event.Name = name;
    event.MinItems = 4;
    event.Type = "acorn";
    event.StartsAt = UtcTime{std::chrono::seconds{1767225600}};
    event.EndsAt = UtcTime{std::chrono::seconds{2082758400}};
    event.ItemsAmount = 3;
    return event;
}

TEST(SeasonalQuestAnalyticsTest, EachEventCarriesItsParametersInOrder) {
    SeasonalQuestEvent start = QuestEvent("items_collection_item_collected");
    start.Type.reset();
    SeasonalQuestEvent pickup = QuestEvent("items_collection_item_collected");
    pickup.Stage = 1;
    pickup.CampaignId = 7;
    SeasonalQuestEvent claim = QuestEvent("items_collection_reward_collected");
    claim.Stage = 2;
    claim.CampaignId = 7;
    claim.PassItem = true;
    claim.RewardType = "bramwells_pass";
    const struct {
        const char* name;
        SeasonalQuestEvent event;
        std::string parameters;
    } cases[] = {
        // An item without a configured name has no type (the builder leaves a null value out).
        {"the quest's start", start, "min_items=4 starts_at=* ends_at=* items_amount=3"},
        {"an item picked up", pickup,
         "stage=1 min_items=4 type=acorn starts_at=* ends_at=* items_amount=3 game_funnel_id=gf-1 campaign_id=7"},
        {"a pass box claimed", claim,
         "stage=2 min_items=4 type=acorn starts_at=* ends_at=* items_amount=3 game_funnel_id=gf-1 pass_item=* "
         "reward_type=bramwells_pass campaign_id=7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Analytics::Testing::AnalyticsEventLines analytics;
        SendSeasonalQuestEvent(analytics, c.event, "gf-1");
        ASSERT_EQ(analytics.sent.size(), 1u);
        // The dates' and flags' own texts are the builder's; the names and their order are the quest's.
        std::string line = analytics.sent[0];
        for (const char* name : {"starts_at=", "ends_at=", "pass_item="}) {
            const auto at = line.find(name);
            if (at != std::string::npos) {
                const auto value = at + std::string(name).size();
                line.replace(value, line.find(' ', value) - value, "*");
            }
        }
        EXPECT_EQ(line, c.event.Name + " " + c.parameters);
    }
}

} // namespace
} // namespace Corvella::Tillora
