/*
 * Builds callables that own the provider and functions handed to them and use them only when a
 * farm completes or a tutorial ends, so building one sends nothing.
 */
#include "player/profile/app/PlayerProfileReports.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "features/framework/product/FlowMessages.h"

#include "framework/app/Messenger.h"

namespace Corvella::Tillora {

std::function<void(const std::string&)>
PlayerProfileReports::FarmCompleted(std::shared_ptr<Analytics::IAnalyticsProvider> events,
                                    std::function<bool()> inSeasonRoom,
                                    std::function<std::optional<std::string>()> seasonalRoomFarmType) {
    return [events = std::move(events), inSeasonRoom = std::move(inSeasonRoom),
            seasonalRoomFarmType = std::move(seasonalRoomFarmType)](const std::string& farm) {
        // Goes ahead of the provider check, so the message is sent even when there is no analytics
        // provider.
        Messenger::Send(VistaraFarmCompletedMessage(farm));
        if (!events) {
            return;
        }
        Analytics::AnalyticsEventBuilder builder(*events, "farm_completed");
        // Asked at each completion, not when the callable is built, so the parameter follows where
        // the game is at that moment.
        if (inSeasonRoom && inSeasonRoom()) {
            builder.AddParameter("seasonal_name", seasonalRoomFarmType ? seasonalRoomFarmType() : std::nullopt);
        } else {
            builder.AddParameter("farm_name", farm);
        }
        builder.Send();
    };
}

std::function<void(const std::string&)>
PlayerProfileReports::TutorialEnded(std::shared_ptr<Analytics::IAnalyticsProvider> events) {
    return [events = std::move(events)](const std::string& tutorial) {
        if (!events) {
            return;
        }
        Analytics::AnalyticsEventBuilder builder(*events, "tutorial_ended");
        builder.AddParameter("script_name", tutorial).Send();
    };
}

} // namespace Corvella::Tillora
