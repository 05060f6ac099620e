/*
 * Builds the parameters of one choice event from the choice and the farm's context, adds the
 * optional ones where they apply, and hands the list to the analytics provider.
 */
#include "tasks/rules/ChoiceActionAnalytics.h"

#include <vector>

namespace Corvella::Tillora {

void ChoiceActionAnalytics::Send(const ChoiceAnalyticsContext& context, const ChoiceInfo& info,
                                 const ChoiceInfo* previous, std::int32_t coinCost, bool isVideo) {
    if (context.Analytics == nullptr) {
        return;
    }
    // A cost of 0 is a real price and is sent unchanged; modes other than Initial, None included,
    // fall back to the change cost.
    if (coinCost == NoCost) {
        coinCost = context.Mode == ChoiceSelectionMode::Initial ? info.initialCoinCost : info.changeCoinCost;
    }
    std::vector<Analytics::AnalyticsParameter> parameters = {
        {"choice_id", std::int64_t{info.choiceID}},
        {"choice_name", info.name},
        {"video", std::int64_t{isVideo ? 1 : 0}},
        {"task", info.taskName},
        {"location", info.groupName},
        {"coins_cost", std::int64_t{coinCost}},
        {"choice_mode", ToString(context.Mode)},
    };
    if (context.InSeasonRoom) {
        parameters.push_back({"seasonal_name", context.SeasonalRoomFarm.value_or(std::string())});
    }
    if (previous != nullptr) {
        // The replaced choice reports its configured change cost, a different field from the one
        // the fallback above reads.
        parameters.push_back({"old_coins_cost", std::int64_t{previous->changeCoinCostFromConfig}});
    }
    if (context.DesignPoints) {
        parameters.push_back({"design_pts_awarded", std::int64_t{*context.DesignPoints}});
    }
    context.Analytics->LogEvent(EventName, parameters);
}

} // namespace Corvella::Tillora
