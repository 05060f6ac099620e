#pragma once

// What the daily chase's lobby pieces (the lobby button, the popups queued at the lobby, the completed popup)
// read of the game: the running campaign as a snapshot, the game's mode, the player's tutorial store, the clock,
// the stored preferences, and the ways they act (start the chase level, open a popup). The composition fills
// it over the daily chase feature, the game manager and the player; tests fill it with fakes.

#include "events/dailychase/DailyChaseLevelLoader.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/PopupID.h"

#include "backend/images/IImageLoader.h"
#include "framework/core/Clock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Logging {
class ILogger;
}
namespace Corvella::Engine {
class Transform;
}

namespace Corvella::Tillora {
class IUiActionQueue;
}

namespace Corvella::Tillora::Presentation {

// The running campaign as the lobby sees it.
struct DailyChaseLobbyCampaign {
    bool LevelDataLoaded = false;
    bool Completed = false;
    bool Expired = false;
    // The record's `lbv`: the button stays once the campaign is done.
    bool LobbyButtonVisible = false;
    // The record's `sted`: the once-a-day tooltip is wanted.
    bool NeedToShowTooltip = false;
    std::chrono::seconds TimeLeft{0};
};

// The resolved addresses of the running campaign's button icon (`iimg`) and item picture (`ciiu`); empty without
// one.
struct DailyChaseLobbyPictures {
    std::string LobbyButtonIconUrl;
    std::string ItemImageUrl;
};

// The lobby button as the popups point at it, while it exists.
class IDailyChaseLobbyIcon {
public:
    virtual ~IDailyChaseLobbyIcon() = default;
    // Lifts the button above a popup's dimmer (its glow on), or puts it back.
    virtual void SetTutorialState(bool lifted) = 0;
    virtual Engine::Transform* IconTransform() = 0;
};

struct DailyChaseLobbyServices {

    // The running campaign; none while the feature has none.
    std::function<std::optional<DailyChaseLobbyCampaign>()> Campaign;
    // Asks the feature for a new campaign (an ended one makes way for the next).
    std::function<void()> RequestNewCampaign;
    // The game's mode; None without a game manager.
    std::function<GameMode()> CurrentMode;
    std::function<bool(const std::string&)> DidWatchTutorial;
    // Records the tutorial as watched, with reporting on.
    std::function<void(const std::string&)> SetTutorialWatched;
    // The chase level from the lobby (the word mode, as the daily chase).
    std::function<void()> StartChaseLevel;
    // Shows one of the chase's popups now, through the placements (priority 0).
    std::function<void(Popups::PopupID)> InvokePopup;
    // The queue the lobby popups join once the campaign's level arrived late; none when the game has gone.
    std::function<std::shared_ptr<IUiActionQueue>()> LateQueue;
    // A farm script or a story runs (the lobby's own gate); none: never. The lobby's tutorial and tooltip wait
    // until it ends.
    std::function<bool()> StoryRunning;
    // Queues the lobby's popup again once no story runs (a lobby popup that met a story gave way to it).
    std::function<void()> QueueWhenQuiet;
    // The lobby button while it exists (none otherwise).
    std::function<IDailyChaseLobbyIcon*()> Icon;
    std::function<std::string(std::chrono::seconds)> TimerText;
    // Records the tooltip's showing (DailyChaseLobbyPopupQueue::ShowTooltip).
    std::function<void()> RecordTooltipShown;
    std::shared_ptr<IClock> Clock;
    // Where the tooltip's last showing is kept ("dc_last_time_shown").
    std::shared_ptr<IDailyChasePreferences> Preferences;
    std::shared_ptr<Logging::ILogger> Logger;
    // The game's picture loader and the running campaign's pictures, asked when the button's pictures load; none
    // keeps the button's built-in look.
    std::function<std::shared_ptr<Assets::IImageLoader>()> Images;
    std::function<DailyChaseLobbyPictures()> Pictures;
};

} // namespace Corvella::Tillora::Presentation
