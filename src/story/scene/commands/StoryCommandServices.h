#pragma once

// What the story commands reach beyond the scene links of their environment: the story tutorials and the farm's
// in-game tutorials, in-app
// messages and the system's notification settings, the local preferences, the remote configuration and the
// player's segments, the network, texts, and the game's own operations (switch farms, start the next level,
// save to the cloud, replace the save by the tutorial-free one, refresh the lobby's play button). Every member
// may be missing: a command then does what it would do without that service (nothing, or the stated
// fallback). The composition fills one and hands it to RegisterStoryCommands.

#include "story/tutorials/ITutorialController.h"
#include "story/tutorials/InGameTutorialController.h"

#include "account/InAppMessageAction.h"
#include "account/NotificationsFeature.h"
#include "backend/settings/IKeyValueStorage.h"
#include "framework/globalization/Culture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella::Story {

struct StoryCommandServices {
    std::shared_ptr<ITutorialController> Tutorials;
    // The farm's in-game tutorial controller (missing or null: no in-game tutorial is known).
    std::function<std::shared_ptr<InGameTutorialController>()> InGameTutorials;
    std::shared_ptr<Tillora::InAppMessageAction> InAppMessages;
    // Missing: notifications count as on.
    std::shared_ptr<Tillora::NotificationsFeature> Notifications;
    // The local preferences the availability override writes.
    std::shared_ptr<IKeyValueStorage> Preferences;
    // The build has the debug console (the availability override is a debugging aid and does nothing
    // without it).
    bool DebugConsole = false;
    // The device's culture, for upper-casing a typed name; the invariant culture when missing.
    std::shared_ptr<const Globalization::Culture> Culture;

    // A text of the remote configuration; empty when unset.
    std::function<std::string(std::string_view key)> RemoteConfigText;
    // The player is in that segment.
    std::function<bool(std::int32_t segment)> IsInSegment;
    // Missing: reachable.
    std::function<bool()> IsNetworkReachable;
    // The localised text of a key, or the fallback; the fallback when missing.
    std::function<std::string(std::string_view key, std::string_view fallback)> Localize;

    // Starts the switch to that farm (not awaited).
    std::function<void(const std::string& farmName)> SwitchFarms;
    // Missing: the level counts as not loaded.
    std::function<bool()> IsNextLevelLoaded;
    // Starts the loaded next level from the farm (the start-level popup, closable when asked).
    std::function<void(bool enableClosure)> PlayGame;
    // The next level is not loaded: report it, show the loading error and retry the download.
    std::function<void()> NextLevelNotLoaded;
    std::function<void()> SaveAndPushToCloud;
    // Replaces the local save by the built-in tutorial-free one and loads the start scene again.
    std::function<void()> CleanSaveDataOfTutorial;
    // The lobby's play button shows the player's level again.
    std::function<void()> RefreshPlayButton;
};

} // namespace Corvella::Story
