#pragma once

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/IAnalyticsProvider.h"
#include "player/record/IPlayer.h"
#include "player/record/IPlayerInventory.h"
#include "puzzle/plugins/GameMode.h"
#include "puzzle/plugins/LiveOpsServices.h"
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
#include <string>

namespace Corvella::Tillora {

// "WordGameAnalytics": reports one level's life to analytics (start, words found, pauses, resumes, quits and
// the end with the boosters used) and measures the play time, counting only focused time and carrying it
// over a save and restore. Every event is sent in a guard: a failure is logged and the level goes on.
class WordGameAnalyticsPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "WordGameAnalytics";

    struct State {
        GameMode cgm = GameMode::None;
        // Whole seconds of play so far.
        std::int32_t ssp = 0;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, cgm, ssp)
    };

    // A new level. IAnalyticsProvider, IPlayer, IVipBenefitsFeature, ITournamentsFeature,
    // ITeamsTournamentsFeature, ISeasonalQuestFeature and ITileFeature are required services; the booster and
    // switch controllers may be null; a null logger writes nothing.
    WordGameAnalyticsPlugin(States::IServiceProvider& serviceProvider,
                            std::shared_ptr<IPreGameBoosterController> preGameBoosterController,
                            std::shared_ptr<IVistaraSwitchController> switchController,
                            std::shared_ptr<Logging::ILogger> logger, GameMode gameMode);
    // A restored level: the game mode and the earlier play time of the state; without one Vistara and zero.
    WordGameAnalyticsPlugin(States::IServiceProvider& serviceProvider,
                            std::shared_ptr<IPreGameBoosterController> preGameBoosterController,
                            std::shared_ptr<IVistaraSwitchController> switchController,
                            std::shared_ptr<Logging::ILogger> logger, std::optional<State> state);

    State GetState() const;
    GameMode GetGameMode() const { return gameMode_; }
    // The earlier play time plus the running measurement.
    std::chrono::nanoseconds TotalElapsedTime() const;
    bool WasGameStarted() const { return stopwatch_.has_value(); }

    // Set by the level screen just before the level end.
    void SetEarnings(std::int32_t coinsEarned, std::int32_t shovelsEarned);
    // Focus regained resumes the measurement, focus lost pauses it.
    void OnApplicationFocus(bool hasFocus);

    void OnGameStarted(WordPuzzleGame& game) override;
    void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) override;
    void OnBoardSetup(WordPuzzleGame& game, IWordBoardGrid* board) override;
    void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;
    void OnLevelComplete(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    // Measures elapsed time on the game's monotonic clock.
    class Stopwatch {
    public:
        explicit Stopwatch(std::shared_ptr<const IClock> clock);
        void Start();
        void Stop();
        std::chrono::nanoseconds Elapsed() const;

    private:
        std::shared_ptr<const IClock> clock_;
        std::chrono::nanoseconds accumulated_{0};
        std::optional<MonotonicTime> startedAt_;
    };

    WordGameAnalyticsPlugin(States::IServiceProvider& serviceProvider,
                            std::shared_ptr<IPreGameBoosterController> preGameBoosterController,
                            std::shared_ptr<IVistaraSwitchController> switchController,
                            std::shared_ptr<Logging::ILogger> logger, GameMode gameMode,
                            std::chrono::nanoseconds earlierPlayTime);

    Analytics::AnalyticsEventBuilder Event(std::string name);
    template <class Send> void Guarded(Send&& send);
    void StartStopwatch(const WordPuzzleGame& game);
    void StopStopwatch();

    void SendLevelStarted(WordPuzzleGame& game);
    void SendWordFound(WordPuzzleGame& game, const Corvella::WordPuzzle::WordPuzzleGameWord& word);
    void SendExtraWordFound(WordPuzzleGame& game, const std::string& word);
    std::string VipInfo(const WordPuzzleGame& game) const;
    std::optional<std::string> SeasonalName() const;
    std::string ExtraParams(const WordPuzzleGame& game) const;

    std::shared_ptr<Analytics::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<IPlayerInventory> playerInventory_;
    std::shared_ptr<IVipBenefitsFeature> vipBenefitsFeature_;
    std::shared_ptr<ITournamentsFeature> tournamentsFeature_;
    std::shared_ptr<ITeamsTournamentsFeature> teamsTournamentsFeature_;
    std::shared_ptr<ISeasonalQuestFeature> seasonalQuestFeature_;
    std::shared_ptr<ITileFeature> tileFeature_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IPreGameBoosterController> preGameBoosterController_;
    std::shared_ptr<IVistaraSwitchController> switchController_;
    GameMode gameMode_;
    std::chrono::nanoseconds earlierPlayTime_;
    std::optional<Stopwatch> stopwatch_;
    std::int32_t coinsEarned_ = 0;
    std::int32_t shovelsEarned_ = 0;
};

} // namespace Corvella::Tillora
