#pragma once

#include "player/record/IPlayer.h"
#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/TournamentServices.h"

#include "framework/json/JsonFields.h"
#include "framework/logging/ILogger.h"
#include "framework/states/ServiceProvider.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvella::Tillora {

// "Tournaments": every board word found becomes trophies of the running solo and team tournaments, gathered
// in one feature transaction per tournament and level; each tournament's trophies per word come from its own
// feature's campaign. The transactions are committed when a move completes the game and rolled back when the
// player quits; trophies not yet committed travel in the saved state (the quit save included: a rolled-back
// transaction is kept for it) and are added again to the new transactions of the restored level. Trophy sums
// and level counts stop at the largest 32-bit value.
//
// Extra moves can reopen a completed game. The committed transactions are then closed for good: the next move
// opens new ones, and a later quit rolls back only those; the level still counts once toward the levels
// played in each tournament.
class WordPuzzleTournamentsPlugin final : public TilloraPuzzlePlugin {
public:
    static constexpr const char* PluginId = "Tournaments";
    static constexpr const char* TransactionTag = "WordGame";
    static constexpr const char* SoloLevelCountVar = "tournaments_level_count";
    static constexpr const char* TeamLevelCountVar = "team_tournaments_level_count";

    struct State {
        // Solo-tournament trophies earned in the level and not committed yet.
        std::int32_t rti = 0;
        // The same for the team tournament.
        std::int32_t tti = 0;

        bool operator==(const State&) const = default;
        CORVELLA_JSON_FRIEND_FIELDS(State, rti, tti)
    };

    struct WordReward {
        std::int32_t Trophies = 0;
        std::int32_t TotalCount = 0;
        bool operator==(const WordReward&) const = default;
    };

    // ITournamentsFeature, ITeamsTournamentsFeature, IPlayer and INetworkReachability are required services.
    // Without a state the plugin starts with none earned.
    WordPuzzleTournamentsPlugin(States::IServiceProvider& serviceProvider, std::optional<State> state);

    // The state while a transaction is open and trophies were earned; otherwise none.
    std::optional<State> GetState() const;

    // Remove and return the reward kept for a found word.
    bool TryPopRegularTournamentReward(const std::string& word, WordReward& reward);
    bool TryPopTeamsTournamentReward(const std::string& word, WordReward& reward);
    // The trophies already in the level's transaction and whether the feature is paused.
    bool TryGetRegularTournamentInitialState(std::int32_t& trophies, bool& isPaused) const;
    bool TryGetTeamsTournamentInitialState(std::int32_t& trophies, bool& isPaused) const;

    void OnGameCreated(WordPuzzleGame& game) override;
    void OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer& player) override;
    void OnLevelQuit(WordPuzzleGame& game, IWordBoardGrid* board, const FunnelPtr& funnel) override;

private:
    bool TryGetActiveSolo(std::shared_ptr<ITournament>& tournament) const;
    bool TryGetActiveTeam(std::shared_ptr<ITournament>& tournament) const;
    void OpenTransactions(WordPuzzleGame& game);
    void CommitTransactions();
    void CountLevel(const char* variable);
    // "spw" of the feature's current campaign; 1 without a campaign or key.
    template <class TFeature> static std::int32_t TrophiesPerWord(const TFeature& feature);

    std::shared_ptr<ITournamentsFeature> tournamentsFeature_;
    std::shared_ptr<ITeamsTournamentsFeature> teamsTournamentsFeature_;
    std::shared_ptr<IPlayer> player_;
    std::shared_ptr<INetworkReachability> network_;
    std::shared_ptr<Logging::ILogger> logger_;
    State state_;
    std::unordered_map<std::string, WordReward> soloRewards_;
    std::unordered_map<std::string, WordReward> teamRewards_;
    // Open, or rolled back at the level's quit (kept so that the quit save still carries the trophies).
    std::shared_ptr<IFeatureTransaction> soloTransaction_;
    std::shared_ptr<IFeatureTransaction> teamTransaction_;
    // Set when a completed game committed its transactions; a move after that means the game was reopened.
    bool committed_ = false;
    // A level counts once toward the played levels, even when a reopened game commits again.
    bool soloLevelCounted_ = false;
    bool teamLevelCounted_ = false;
};

} // namespace Corvella::Tillora
