#pragma once

// The daily chase's popups queued at the lobby, at every "AppLoaded" and "BackToLobby": with a running campaign
// whose level has arrived (waiting up to four times one second for it; nothing at that placement when it is
// still missing), and only on the farm, the one-time lobby tutorial ("daily_chase_lobby" not yet watched) or else,
// when the campaign wants it, the tooltip once per UTC calendar day. Both go last (the lowest priority); they are
// never queued together.
//
// The tooltip's last showing is kept as Unix seconds in the stored preference "dc_last_time_shown", read once at
// registration ("0", missing or not a number: never shown) and written at every showing. A level already there
// joins the placement's queue at once; a late one joins the queue the services name once it arrives. While a farm
// script or a story runs, the popup is not queued over it: it joins the queue the services name once a check
// (each second) finds none running, or never when the player has left the farm by then (the next return tries
// again). The waits hold this object weakly and end when it goes. Main thread only.

#include "wordgame/dailychase/DailyChaseLobbyServices.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace Corvella::Tillora {
class PlacementCollection;
}

namespace Corvella::Tillora::Presentation {

class DailyChaseLobbyPopupQueue final : public std::enable_shared_from_this<DailyChaseLobbyPopupQueue> {
public:
    static constexpr const char* TooltipTimeKey = "dc_last_time_shown";
    static constexpr const char* LobbyTutorial = "daily_chase_lobby";
    static constexpr std::int32_t Priority = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t LevelWaits = 4;
    static constexpr std::chrono::milliseconds LevelWait{1000};
    static constexpr std::chrono::milliseconds QuietWait{1000};

    explicit DailyChaseLobbyPopupQueue(std::shared_ptr<const DailyChaseLobbyServices> services);
    ~DailyChaseLobbyPopupQueue();

    // Listens on "AppLoaded" and "BackToLobby" and reads the tooltip's last showing.
    void RegisterPlacements(PlacementCollection& placements);

    // The popup the lobby gets now (the campaign's level there): the tutorial, the tooltip or none.
    std::optional<Popups::PopupID> ChoosePopup() const;
    // Records the tooltip's showing now, here and in the preferences.
    void ShowTooltip();
    // The tooltip's last showing (the minimum time when never).
    UtcTime LastTimeTooltipShown() const noexcept { return lastTooltip_; }
    void ReadTooltipTime();
    // Queues the lobby's popup once no story runs (see above); a wait already running gives way to this one.
    void QueueWhenQuiet();

private:
    void OnPlacement(IUiActionQueue& queue);
    static Task<> WaitForLevel(std::weak_ptr<DailyChaseLobbyPopupQueue> weak, CancellationToken token);
    static Task<> WaitForQuiet(std::weak_ptr<DailyChaseLobbyPopupQueue> weak, CancellationToken token);
    bool StoryRunning() const { return services_->StoryRunning && services_->StoryRunning(); }
    void Queue(IUiActionQueue& queue);

    std::shared_ptr<const DailyChaseLobbyServices> services_;
    UtcTime lastTooltip_ = UtcTime::min();
    CancellationTokenSource waits_;
    CancellationTokenSource quietWait_;
};

} // namespace Corvella::Tillora::Presentation
