/*
 * Gives the seasonal room screens guarded access to the player and to analytics. A missing player
 * reads as "not completed" and level 0, and a missing analytics provider drops the event. Room
 * events and the button's opening sequence are built on these same guarded calls, so callers need
 * no checks of their own.
 */
#include "tasks/seasonal/SeasonalServices.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/profile/Player.h"

namespace Corvella::Tillora {

bool SeasonalServices::IsFarmCompleted(const std::string& farm) const {
    const Player* player = PlayerOrNull();
    return player != nullptr && !farm.empty() && player->IsFarmCompleted(farm);
}

std::int32_t SeasonalServices::LastLevelWon() const {
    const Player* player = PlayerOrNull();
    // Zero stands for a missing player too, so a level check treats them as a beginner: with a
    // minimum level of 5, 0 < 5 keeps the seasonal tab locked.
    return player != nullptr ? player->LastLevelWon() : 0;
}

void SeasonalServices::LogEvent(const std::string& name, const EventParams& parameters) const {
    if (Lobby.Analytics) {
        Lobby.Analytics->LogEvent(name, parameters);
    }
}

void SeasonalServices::LogRoomEvent(const std::string& name, const std::string& farm, bool withSource) const {
    EventParams parameters;
    if (withSource) {
        parameters.push_back({"source", std::string("seasonal_room")});
    }
    parameters.push_back({"seasonal_name", farm});
    // Completion is read at the moment of sending, so a change made after this call is not in the
    // event.
    parameters.push_back({"is_completed", IsFarmCompleted(farm)});
    LogEvent(name, parameters);
}

void SeasonalServices::ApplyRoomTutorialRule(const std::string& farm) const {
    Player* player = PlayerOrNull();
    if (player == nullptr || farm.empty()) {
        return;
    }
    if (!player->DidUserWatchTutorial(farm) && !player->DidCompleteOrHasTasksForFarm(farm)) {
        player->SetTutorialWatched(farm, true);
    }
}

SeasonalServices::EventParams SeasonalServices::OpenRoomFromButton(const std::string& farm) const {
    EventParams parameters{{"trigger", std::string("icon_button")}, {"seasonal_name", farm}};
    ApplyRoomTutorialRule(farm);
    LogEvent("seasonal_room_opened", parameters);
    return parameters;
}

} // namespace Corvella::Tillora
