#pragma once

// "LevelRush": the level rush inside one level. While a rush runs the level has a countdown of the current stage's
// time; the clock starts once the player has seen the in-level tip ("LevelRushInLevel") and never while the
// feature is paused (offline). Completing the board before the time ran out pays the stage reward and counts the
// level; a level whose time ran out and was not bought (Fail) pays nothing. Quitting a level that is not saved
// resets the rush.
//
// The clock counts the play time elapsed on the game's clock between two ticks, however often the level screen
// asks; a tick after the application was paused takes nothing for the pause.
//
// Paid once: the reward, the streak and the feature's state go into one change of the player record, and the
// level data's `rwa` is set before the move ends, so the level's save after the move holds it; a restored level
// whose `rwa` is set pays nothing again.

#include "events/levelrush/LevelRushFeature.h"

#include "analytics/IAnalyticsProvider.h"
#include "player/record/IPlayer.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/TournamentServices.h"

#include "framework/core/Clock.h"
#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora {

enum class LevelRushLevelState : std::int32_t { Started = 0, Pass = 1, Fail = 2, Save = 3 };

struct LevelRushLevelDataDto {
    std::int32_t s = 0;
    std::int32_t sc = 0;
    std::int32_t cs = 0;
    std::int32_t te = 0;
    std::int32_t sid = 0;
    std::int32_t rwa = 0;

    bool operator==(const LevelRushLevelDataDto&) const = default;
    CORVELLA_JSON_FRIEND_FIELDS(LevelRushLevelDataDto, s, sc, cs, te, sid, rwa)
};

// What happened to the rush in the level.
struct LevelRushLastLevelData {
    LevelRushLevelState State = LevelRushLevelState::Started;
    std::int32_t SaveCount = 0;
    std::int32_t CoinsSpent = 0;
    std::int32_t TrophiesEarned = 0;
    std::int32_t StageId = 0;
    // The stage reward paid for the level; 0 until it is paid.
    std::int32_t RewardAmount = 0;

    static LevelRushLastLevelData Empty() { return {}; }
    // A saved record is outside input: an unknown state is taken as Fail (nothing paid, the clock off) and negative
    // counts as 0, each with a log.
    static LevelRushLastLevelData FromDto(const LevelRushLevelDataDto& dto, Logging::ILogger& logger);
    LevelRushLevelDataDto GetSerializedState() const;
};

class WordPuzzleLevelRushPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "LevelRush";
    static constexpr const char* TutorialName = "LevelRushInLevel";
    static constexpr const char* LevelEndedEvent = "trophy_rush_level_ended";
    static constexpr const char* TimeIsUpSource = "LevelRushTimeIsUpPopup";
    static constexpr const char* LoseBonusTrigger = "LoseBonusClick";

    struct State {
        // Whole seconds left.
        std::int32_t sl = 0;
        LevelRushLevelDataDto ld;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, sl, ld)
    };

    // LevelRushFeature, IPlayer and Analytics::IAnalyticsProvider are required services.
    WordPuzzleLevelRushPlugin(States::IServiceProvider& serviceProvider, std::optional<State> restoredState);

    // None without a campaign or level data.
    std::optional<State> GetState() const;
    bool TryGetLevelData(LevelRushLastLevelData& data) const;
    // For the level's rush element: false (and all zero) without a campaign or in Fail.
    bool TryGetState(std::int32_t& stageId, bool& isPaused, std::chrono::seconds& time, bool& isNeedTutorial) const;
    // Takes the play time elapsed since the last tick off the time left; false (and zero) while the clock is off.
    // At zero the clock stops.
    bool TickTime(std::chrono::milliseconds& timeLeft);
    // The application went to the background or came back: the time away is not play time.
    void SetApplicationPaused(bool paused);
    void AddExtraTime();
    void ResetProgress();
    void OnUserWatchedTutorial();
    void OnTournamentProgress(const TournamentProgressChangedMessage& message);
    void SendLevelEnded(WordPuzzleGame& game);

    // The rush this level belongs to; InvalidOperationException without one.
    LevelRushCampaign& Campaign() const;
    bool IsClockRunning() const noexcept { return activeTimer_; }
    std::chrono::milliseconds TimeLeft() const noexcept { return time_; }

    void OnGameCreated(WordPuzzleGame& game) override;
    void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) override;
    void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;
    void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    bool HasWatchedTutorial() const;
    void StartClock();

    std::shared_ptr<LevelRushFeature> feature_;
    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::optional<State> restoredState_;
    std::shared_ptr<LevelRushCampaign> campaign_;
    std::optional<LevelRushLastLevelData> levelData_;
    std::chrono::milliseconds time_{0};
    bool activeTimer_ = false;
    std::shared_ptr<const IClock> clock_;
    std::optional<MonotonicTime> lastTick_;
    bool applicationPaused_ = false;
};

} // namespace Corvella::Tillora

#include "puzzle/plugins/ITilloraPluginContext.h"
#include "puzzle/plugins/TilloraPluginSerializer.h"
#include "puzzle/plugins/WordGameLevelPlugins.h"

namespace Corvella::Tillora {

// How the level loader and the plugin serializer make the rush's plugin: a new one for a new level, one from its
// saved state for a restored level. Both hold the context weakly (a context gone fails with an
// ObjectDisposedException).
struct LevelRushPluginEntries {
    static WordGameLevelPlugins::Factory Factory(const std::shared_ptr<ITilloraPluginContext>& context);
    static TilloraPluginSerializer::Entry SerializerEntry(const std::shared_ptr<ITilloraPluginContext>& context);
};

} // namespace Corvella::Tillora
