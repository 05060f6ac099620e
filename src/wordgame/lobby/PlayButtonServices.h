#pragma once

// What the lobby's play button uses of the game: the player's progress, texts, the level controller's
// difficulty query and next-level download, the re-choice blocker, the lobby's play path and the error
// reporting. Every member may be empty: the button then goes without it.

#include "wordgame/level/WordGameLevelDifficultyStates.h"

#include "framework/app/IMessenger.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora::Presentation {

struct PlayButtonServices {
    // Where the button registers for its messages and sends PlayButtonMessage.
    std::shared_ptr<IMessenger> Messenger;
    std::function<std::int32_t()> LastLevelWon;
    // The localized text of a key, or the fallback.
    std::function<std::string(const std::string& key, const std::string& fallback)> Localize;
    // The level controller's difficulty of a level.
    std::function<Task<WordGameLevelDifficultyStates>(std::int32_t level, CancellationToken cancellationToken)>
        GetLevelDifficultyAsync;
    // The chunk of the next main level is on the device.
    std::function<bool()> IsNextLevelLoaded;
    std::function<void()> RetryNextLevelDownloading;
    // The choice controller's re-choice blocker is up: play does nothing.
    std::function<bool()> IsRechoiceBlockerActive;
    // The application has its lobby switch controller now (empty: it has when PlayGame is set).
    std::function<bool()> HasLobbySwitchController;
    // The lobby switch controller's PlayGame with closing allowed or not; false when nothing was started.
    std::function<bool(bool allowClose)> PlayGame;
    // The application's error event.
    std::function<void(std::int32_t code, const std::string& message)> LogErrorEvent;
    // The popup telling that the next levels are still being downloaded.
    std::function<void()> ShowNextLevelLoadingErrorPopup;
    std::shared_ptr<Logging::ILogger> Logger;
};

} // namespace Corvella::Tillora::Presentation
