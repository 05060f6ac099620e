/*
 * Copies one quest event into a builder, parameter by parameter, and sends it at the end, leaving
 * out the optional ones that do not apply.
 */
#include "events/seasonalquest/SeasonalQuestAnalytics.h"

#include "analytics/AnalyticsEventBuilder.h"

namespace Corvella::Tillora {

void SendSeasonalQuestEvent(Analytics::IAnalyticsEventLogger& analytics, const SeasonalQuestEvent& event,
                            const std::string& gameFunnelId) {
    Analytics::AnalyticsEventBuilder builder(analytics, event.Name);
    if (event.Stage) {
        builder.AddParameter("stage", *event.Stage);
    }
    builder.AddParameter("min_items", event.MinItems)
        .AddParameter("type", event.Type)
        .AddParameter("starts_at", event.StartsAt)
        .AddParameter("ends_at", event.EndsAt)
        .AddParameter("items_amount", event.ItemsAmount);
    // Tested again instead of joined with the block above, because the funnel id has its place
    // after the amounts.
    if (event.Stage) {
        builder.AddParameter("game_funnel_id", gameFunnelId);
    }
    if (event.PassItem) {
        builder.AddParameter("pass_item", *event.PassItem);
    }
    if (event.RewardType) {
        builder.AddParameter("reward_type", *event.RewardType);
    }
    // A campaign id on an event without a stage is dropped.
    if (event.Stage && event.CampaignId) {
        builder.AddParameter("campaign_id", *event.CampaignId);
    }
    builder.Send();
}

} // namespace Corvella::Tillora
