#pragma once

// What the start-level popups use besides the installed popup services (PopupEnvironment: the popup manager,
// the game mode, analytics, the error events, the localization): the player's progress, the game funnel, the
// next level's download, the pre-game boosters with the player's inventory, the segment lists of the
// configuration, the level screen, the switches of the game mode, the difficulty of the next level, the
// sign-in object with the cloud sign-in's completion, and the placements. A missing member skips its step
// (documented per member).

#include "account/UiLoginCommon.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"
#include "wordgame/level/ApplicationShellServices.h"
#include "wordgame/level/WordGameLevelDifficultyStates.h"
#include "wordgame/moves/MovesSeams.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "player/profile/Player.h"
#include "puzzle/plugins/GameMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class PlacementCollection;

struct StartLevelPopupServices {
    // The last won main level and bonus level; empty: 0.
    std::function<std::int32_t()> lastLevelWon;
    std::function<std::int32_t()> lastBonusLevelWon;
    // The game funnel id of the coming level; none: no funnel id is set.
    std::shared_ptr<IWordGameApplication> application;
    // A new 32-hex-digit id; empty: HashUtility's.
    std::function<std::string()> generateHash;
    // Whether the next level is on the device (empty: it is), and its download started again.
    std::function<bool()> isNextLevelLoaded;
    std::function<void()> retryNextLevelDownloading;
    // The pre-game boosters; none: no picks (and no booster button works).
    std::shared_ptr<Lexiweave::PreGameBoosterController> boosters;
    // The player's amounts and timers; none: the buttons show nothing owned.
    std::shared_ptr<Player> player;
    // Whether a booster has a coin cost in the SKU cost configuration; empty: none has (its button is hidden).
    std::function<bool(SkuId)> hasCoinCost;
    // The player is in a configuration key's segment list; empty: in none.
    std::function<bool(const std::string& key)> isPlayerInSegments;
    // A whole-number configuration value, or the default.
    std::function<std::int32_t(const std::string& key, std::int32_t fallback)> configInt;
    // The level screen and its running level.
    std::shared_ptr<IWordGameScreenProvider> screens;
    // The running level was completed (the booster popup then shows the next one); empty: not.
    std::function<bool()> isRunningLevelCompleted;
    // The game mode's switch; empty: none.
    std::function<void(GameMode mode, const GameModeSwitch& flags)> gameModeTransition;
    // Into the word game: the level background (or the saga's) first, then the switch to `mode`, not forced;
    // empty: the switch alone.
    std::function<Task<>(GameMode mode, bool isSaga)> switchToWordGame;
    // The level screen's scene for leaving a level and the navigation to it; either missing: none.
    std::function<std::string()> leavingScene;
    std::shared_ptr<IScreenNavigation> navigation;
    // The next level's difficulty (the saga's of a level); empty: the badges stay as they are.
    std::function<Task<WordGameLevelDifficultyStates>(CancellationToken)> nextLevelDifficulty;
    std::function<Task<WordGameLevelDifficultyStates>(std::int32_t, CancellationToken)> sagaLevelDifficulty;
    // The saga feature's selected level; empty: 1.
    std::function<std::int32_t()> sagaSelectedLevel;
    // The sign-in object; none: no sign-in button is offered.
    std::shared_ptr<IUiLoginCommon> login;
    // Calls back each time a cloud sign-in completes, until the subscription is disposed; empty: never.
    std::function<EventSubscription(std::function<void()> completed)> subscribeSignInCompleted;
    // The placements, for "OutOfCoins" (raised when the coin shop was opened for lack of coins); none: not
    // followed.
    std::shared_ptr<PlacementCollection> placements;
    // The booster buttons' countdowns; none: the buttons show no timer.
    std::shared_ptr<const IClock> clock;
    std::shared_ptr<Logging::ILogger> logger;
};

} // namespace Corvella::Tillora
