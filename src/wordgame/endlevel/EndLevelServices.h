#pragma once

// What the end of a won level uses of the game around it: the word-game feature's end-of-level rules, the level
// screen, the lives, the farm and its lobby, the settings, and the optional live-ops services (VIP, promotions,
// brilliance, the puzzle adventure, ads). The application shell implements IEndLevelGame over the services it
// composes; a null optional service means that feature is not running.

#include "events/IBrillianceProgress.h"
#include "farm/data/TasksInfoData.h"
#include "features/segments/ISegmentQuery.h"
#include "promotions/IEndLevelPromotions.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "store/IVipBenefits.h"
#include "store/actions/BaseSkuBundleRewardAction.h"
#include "ui/popups/PopupID.h"
#include "wordgame/game/IWordGameAds.h"
#include "wordgame/level/ApplicationShellServices.h"

#include "framework/app/IMessenger.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IEndLevelGame {
public:
    virtual ~IEndLevelGame() = default;

    // The last main level won (already counting the level just won).
    virtual std::int32_t LastLevelWon() const = 0;
    virtual std::int64_t CoinBalance() const = 0;
    virtual std::int64_t ShovelBalance() const = 0;

    // The word-game feature: counts the level towards the return to the lobby after a number of levels and
    // saves its state.
    virtual void EndLevel() = 0;
    // True (and the count restarts) once the configured number of levels has been completed.
    virtual bool TrySkipLevelCompletePopup() = 0;
    virtual bool ShouldGoBackToLobbyWhenOutOfTasks() const = 0;
    // The farm is active with an open task, the game is not in the season room and the last level won is 5 or
    // more.
    virtual bool IsAbleToShowTasksInLevelCompletePopup() const = 0;

    // The level screen.
    virtual bool HasLevelScreen() const = 0;
    virtual void HideGameHud() = 0;
    // Starts the next level on the level screen; completes once it has started.
    virtual Task<> PlayLevel() = 0;

    // The lives allow a level now.
    virtual bool CanPlay() = 0;
    // The popup manager has a popup for the id.
    virtual bool IsPopupRegistered(Popups::PopupID popupId) const = 0;

    // The farm behind the lobby.
    virtual bool HasSwitchController() const = 0;
    virtual bool HasActiveFarm() const = 0;
    virtual void SetSelectTaskState(bool selecting) = 0;
    virtual void CompleteTaskForShovels(const TasksInfoData::TaskPtr& task, const std::string& source) = 0;
    virtual void CompleteTaskForVideo(const TasksInfoData::TaskPtr& task, const std::string& source) = 0;
    // The lobby's shovel counter text (the flying shovels count it up from there).
    virtual void SetShovelsText(std::int64_t shovels) = 0;
};

// The remote settings of the end of a level, each with its default.
struct EndLevelSettings {
    static constexpr const char* CelebrationSegmentsKey = "end_level_celebration_segments";
    static constexpr const char* ShortCelebrationSegmentsKey = "end_level_short_celebration_segments";
    static constexpr const char* CelebrationSkippableFromLevelKey = "end_level_celebration_skippable_from_level";
    static constexpr const char* StartGamePopupSegmentsKey = "start_game_popup_segments";
    static constexpr const char* UseUnlimBoostersKey = "use_unlim_boosters_if_pre_game_disabled";
    static constexpr const char* MinLevelToShowNextLevelKey = "min_level_to_show_next_level_level_complete";
    static constexpr const char* PlayDelayKey = "level_completed_play_delay";

    std::string celebrationSegments;
    std::string shortCelebrationSegments;
    std::int32_t celebrationSkippableFromLevel = 10;
    std::string startGamePopupSegments = "0";
    std::string useUnlimBoostersSegments;
    std::int32_t minLevelToShowNextLevel = 3;
    float levelCompletedPlayDelay = 0;

    // A missing key or a value that does not read keeps the default; a null store gives the defaults.
    static EndLevelSettings Read(const IReadOnlyKeyValueStorage* configuration);
};

struct EndLevelServices {
    // Required.
    std::shared_ptr<IEndLevelGame> Game;
    // Required: the settings as they are now.
    std::function<EndLevelSettings()> Settings;
    // Required: the player's segments as they are now (null: in none).
    std::function<std::shared_ptr<const Segments::ISegmentQuery>()> SegmentQuery;
    // Null: no game manager, nothing is routed.
    std::shared_ptr<IGameManager> GameManager;
    // The pre-game boosters; null: never ready.
    std::shared_ptr<IPreGameBoosterController> PreGame;
    // The rest may be null (not running).
    std::shared_ptr<IWordGameAds> Ads;
    std::shared_ptr<IVipBenefits> Vip;
    std::shared_ptr<IRollingBannersFeature> RollingBanners;
    std::shared_ptr<IMultiplePromotions> MultiplePromotions;
    std::shared_ptr<IThreePartedPromotions> ThreePartedPromotions;
    std::shared_ptr<IBrillianceProgress> Brilliance;
    std::shared_ptr<IPuzzleAdventure> PuzzleAdventure;
    std::shared_ptr<IMessenger> Messenger;
    // A task that completes after the delay, counted from the call; null: completes at once.
    std::function<Task<>(std::chrono::milliseconds)> Delay;
    std::shared_ptr<Logging::ILogger> Logger;
    // The presentation of a tile style the level's reward holds, after the reward closes; null: none.
    BaseSkuBundleRewardAction::NewTileActionFactory NewTileAction;

    // The player is in a segment of the comma-separated list (an empty list holds nobody).
    bool IsPlayerIn(const std::string& segmentIds) const;
    // ArgumentNullException for missing services or a missing required member (Game, Settings).
    static const std::shared_ptr<const EndLevelServices>&
    Validate(const std::shared_ptr<const EndLevelServices>& services);
};

} // namespace Corvella::Tillora
