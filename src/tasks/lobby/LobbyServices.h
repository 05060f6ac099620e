#pragma once

// What the lobby's views reach of the rest of the game, each piece optional (an empty one skips its step):
// the messenger, analytics and the log, the player, the tutorials, the remote configuration and segments, the
// farm camera, the placement queue, the popups, the network state, the farm switch controller, the task
// prices and the gifts and tile-style counters. The game composes one; tests fill it with fakes. Main
// thread only.

#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"

#include "framework/app/IMessenger.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Analytics {
class IAnalyticsProvider;
}
namespace Corvella::Story {
class ITutorialController;
}

namespace Corvella::Tillora {

class Player;
class PinchZoom;
class VistaraSwitchController;
class TasksUtility;
class GiftsFeature;
namespace Presentation {
class TileFeature;
}

struct LobbyPopups {
    // Opens a popup (closing allowed) with its analytics description; false when it could not be shown.
    std::function<bool(Popups::PopupID id, Popups::PopupEventDataPtr eventData)> Show;
    // The number of open popups, and whether the popup is among them.
    std::function<std::int32_t()> ActiveCount;
    std::function<bool(Popups::PopupID id)> IsActive;
    // Whether the popup's object is loaded.
    std::function<bool(Popups::PopupID id)> IsLoaded;
    // Hides an open popup (as a cancel or not); `closed` (may be empty) runs once it has closed.
    std::function<void(Popups::PopupID id, bool cancelled, std::function<void()> closed)> Hide;
    std::function<void()> ForceCloseAll;
};

struct LobbyServices {
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    std::shared_ptr<Logging::ILogger> Logger;
    std::function<Player*()> PlayerProfile;
    std::function<Story::ITutorialController*()> Tutorials;
    // A remote configuration value as text (empty when it is not set).
    std::function<std::string(const std::string& key)> ConfigValue;
    // The player is in one of the segments of a comma-separated id list.
    std::function<bool(const std::string& segmentIds)> InSegments;
    std::function<PinchZoom*()> Camera;
    // The placement queue is busy (initialising, or actions queued or running).
    std::function<bool()> PlacementsBusy;
    LobbyPopups Popups;
    // The device has a network connection.
    std::function<bool()> IsOnline;
    std::function<VistaraSwitchController*()> SwitchController;
    const TasksUtility* Costs = nullptr;
    std::function<GiftsFeature*()> Gifts;
    std::function<Presentation::TileFeature*()> TileStyles;
};

} // namespace Corvella::Tillora
