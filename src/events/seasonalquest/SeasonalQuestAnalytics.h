#pragma once

// The seasonal quest's analytics events as the event manager receives them: the quest's start, an item picked up
// and a reward claimed ("items_collection_item_collected", "items_collection_reward_collected"), their parameters
// in a fixed order. The quest's start has no stage, so it also carries no game funnel and no campaign.

#include "events/seasonalquest/ISeasonalQuestHost.h"

#include "analytics/IAnalyticsEventLogger.h"

#include <string>

namespace Corvella::Tillora {

// Sends `event` with the running level's game funnel id (for events with a stage).
void SendSeasonalQuestEvent(Analytics::IAnalyticsEventLogger& analytics, const SeasonalQuestEvent& event,
                            const std::string& gameFunnelId);

} // namespace Corvella::Tillora
