#pragma once

// The reports the profile hands to the application through its hooks (PlayerProfileDependencies): a completed
// farm becomes VistaraFarmCompletedMessage (no funnel) and the analytics event "farm_completed"; a tutorial
// that ended while it ran becomes "tutorial_ended". The composition sets the hooks from these builders:
//
//   deps.FarmCompleted = PlayerProfileReports::FarmCompleted(eventManager, inSeasonRoom, seasonalRoomType);
//   deps.TutorialEnded = PlayerProfileReports::TutorialEnded(eventManager);

#include "analytics/IAnalyticsProvider.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct PlayerProfileReports {
    // Sends the message, then "farm_completed" with "farm_name" = the farm; while the game is in the season
    // room, "seasonal_name" = the current seasonal room's farm type instead (left out when there is none). Each
    // function may be empty (not in the season room, no seasonal room).
    static std::function<void(const std::string&)>
    FarmCompleted(std::shared_ptr<Analytics::IAnalyticsProvider> events, std::function<bool()> inSeasonRoom,
                  std::function<std::optional<std::string>()> seasonalRoomFarmType);
    // "tutorial_ended" with "script_name" = the tutorial.
    static std::function<void(const std::string&)> TutorialEnded(std::shared_ptr<Analytics::IAnalyticsProvider> events);
};

} // namespace Corvella::Tillora
