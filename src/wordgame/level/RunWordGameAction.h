#pragma once

// Sends a returning player straight into a level when the application has loaded ("start from level"): queued
// on every "AppLoaded", ahead of the ordinary actions, it starts the next level for players of the configured
// segments, at most once per UTC day unless the player's segment asks for it at every load (and then without
// the pre-level advert). The level itself starts through the game-mode change to the word game. Refusals are
// debug lines; the action never fails.
//
// The UTC midnight of the day of the last start, or of the last time the next level was missing, is kept as
// floating-point Unix seconds in the stored preference "start_from_word_game_daily".

#include "features/segments/ISegmentQuery.h"
#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"
#include "player/record/IPlayer.h"
#include "wordgame/level/ApplicationShellServices.h"
#include "wordgame/level/IWordGameLevelConfig.h"
#include "wordgame/level/WordGameLevelController.h"

#include "framework/core/Clock.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Corvella::Tillora {

class RunWordGameAction final : public PlacementAction {
public:
    // Three below the largest integer: before every ordinary action of "AppLoaded".
    static constexpr std::int32_t Priority = 2147483645;
    static constexpr const char* AppLoadedPlacement = "AppLoaded";
    static constexpr const char* StartFromWordGameDailyKey = "start_from_word_game_daily";

    struct Services {
        // Required.
        std::shared_ptr<IPlayer> Player;
        // The player's segments as they are now; required.
        std::function<std::shared_ptr<const Segments::ISegmentQuery>()> SegmentQuery;
        // Required.
        std::shared_ptr<const IWordGameLevelConfig> Config;
        // May be null (no game manager yet): nothing is started.
        std::shared_ptr<const IGameManager> GameManager;
        // Required.
        std::shared_ptr<WordGameLevelController> LevelController;
        // Required.
        std::shared_ptr<IRunWordGameServices> Shell;
        // The UTC days are counted on it; required.
        std::shared_ptr<const IClock> Clock;
        // Debug lines; may be null.
        std::shared_ptr<Logging::ILogger> Logger;
    };

    // Missing required services fail with an ArgumentNullException.
    RunWordGameAction(std::shared_ptr<Placement> placement, FunnelPtr funnel, std::shared_ptr<const Services> services);

    // Queues a new action at Priority each time "AppLoaded" is raised. The stored preferences are the engine
    // runtime's. Missing required services fail here, with an ArgumentNullException.
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<const Services> services);

    // Completes at once; see the class comment.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    // There is a game manager outside the word game and the next level is on the device; then a player of
    // "start_from_level_every_session_segments" may start (and skips the next pre-level advert), any other player
    // when no start is stored for today (UTC). A missing next level shows the loading error, retries the
    // download and counts as today's start. Missing required services fail with an ArgumentNullException.
    static bool CanRunWordGameImmediately(const Services& services);
    // The player is in a segment of "use_unlim_boosters_if_pre_game_disabled".
    bool UseUnlimBoostersIfPregameBoostersDisabled() const;

    // Whether the action started the current level; reading clears it.
    static bool WordGameStartedWithSession();
    // Skip the next pre-level interstitial; the level flow reads and clears it.
    static bool SkipPreLevelAds() { return skipPreLevelAds_; }
    static void SetSkipPreLevelAds(bool value) { skipPreLevelAds_ = value; }

    // The player is in any segment of a comma-separated list of segment ids (an empty list holds nobody; items
    // that are not integers are skipped).
    static bool IsInAnySegment(const Segments::ISegmentQuery& segments, std::string_view segmentIds);

private:
    static void Validate(const Services& services);
    static void StoreToday(const Services& services);

    std::shared_ptr<const Services> services_;

    // Main thread only, like every placement action.
    inline static bool startedSessionFromLevel_ = false;
    inline static bool skipPreLevelAds_ = false;
};

} // namespace Corvella::Tillora
