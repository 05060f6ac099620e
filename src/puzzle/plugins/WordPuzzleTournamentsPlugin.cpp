/*
 * Turns the words revealed by moves into trophies for a solo and a team tournament.
 * OpenTransactions runs when the game is created, OnMove adds trophies while a transaction is
 * held, and CommitTransactions closes both once the game is completed. state_ mirrors the
 * uncommitted trophies so that GetState can hand them to a save, and the constructor takes them
 * back on a restore. The reward maps carry a word's result from OnMove to the TryPop methods,
 * which remove it as they return it.
 */
#include "puzzle/plugins/WordPuzzleTournamentsPlugin.h"

#include "puzzle/engine/SaturatingArithmetic.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Tillora {

using Corvella::WordPuzzle::SaturatingArithmetic;
using Corvella::WordPuzzle::WordPuzzleGameStatus;
using States::ServiceProviderExtensions;

// logger_ is read through tournamentsFeature_, so the feature must stay declared before the logger
// in the class: members are initialized in declaration order, not in the order of this list.
WordPuzzleTournamentsPlugin::WordPuzzleTournamentsPlugin(States::IServiceProvider& serviceProvider,
                                                         std::optional<State> state)
    : TilloraPuzzlePlugin(PluginId),
      tournamentsFeature_(ServiceProviderExtensions::GetRequiredService<ITournamentsFeature>(serviceProvider)),
      teamsTournamentsFeature_(
          ServiceProviderExtensions::GetRequiredService<ITeamsTournamentsFeature>(serviceProvider)),
      player_(ServiceProviderExtensions::GetRequiredService<IPlayer>(serviceProvider)),
      network_(ServiceProviderExtensions::GetRequiredService<INetworkReachability>(serviceProvider)),
      logger_(tournamentsFeature_->Logger()), state_(state.value_or(State{})) {
    if (!logger_) {
        logger_ = Logging::NullLogger::Instance();
    }
}

std::optional<WordPuzzleTournamentsPlugin::State> WordPuzzleTournamentsPlugin::GetState() const {
    // One held transaction is enough for the whole state to be returned. With only the solo
    // transaction held, rti = 0 and tti = 4, the restored team trophies are still written to the
    // next save.
    if ((soloTransaction_ || teamTransaction_) && (state_.rti > 0 || state_.tti > 0)) {
        return state_;
    }
    return std::nullopt;
}

bool WordPuzzleTournamentsPlugin::TryGetActiveSolo(std::shared_ptr<ITournament>& tournament) const {
    return tournamentsFeature_->TryGetTournament(tournament) && tournament && tournament->IsActive();
}

// Internet is required on top of an active tournament. Going offline during a level stops team
// awards, and completing the game while offline rolls the team transaction back.
bool WordPuzzleTournamentsPlugin::TryGetActiveTeam(std::shared_ptr<ITournament>& tournament) const {
    return teamsTournamentsFeature_->TryGetTournament(tournament) && tournament && tournament->IsActive() &&
           network_->IsInternetReachable();
}

template <class TFeature> std::int32_t WordPuzzleTournamentsPlugin::TrophiesPerWord(const TFeature& feature) {
    std::shared_ptr<IFeatureCampaign> campaign;
    if (feature.TryGetCampaign(campaign) && campaign) {
        return campaign->GetDataInt("spw", 1);
    }
    return 1;
}

// A tournament that is not active at this point gets no transaction, and OnMove then awards it
// nothing, even if it becomes active later in the level.
void WordPuzzleTournamentsPlugin::OpenTransactions(WordPuzzleGame& game) {
    std::shared_ptr<ITournament> tournament;
    if (TryGetActiveSolo(tournament)) {
        soloTransaction_ = tournament->Transactions().BeginTransaction(TransactionTag, game.Funnel());
        // Restored trophies go into the new transaction but not into state_, which already holds
        // them. After a restore with rti = 6, a word worth 2 makes it 8, not 14.
        if (state_.rti > 0) {
            logger_->LogTrace("Regular tournament. Recovered {0} trophies.", state_.rti);
            tournament->AddScore(TransactionTag, state_.rti, game.Funnel());
        }
    }
    if (TryGetActiveTeam(tournament)) {
        teamTransaction_ = tournament->Transactions().BeginTransaction(TransactionTag, game.Funnel());
        if (state_.tti > 0) {
            logger_->LogTrace("Teams tournament. Recovered {0} trophies.", state_.tti);
            tournament->AddScore(TransactionTag, state_.tti, game.Funnel());
        }
    }
}

void WordPuzzleTournamentsPlugin::OnGameCreated(WordPuzzleGame& game) {
    OpenTransactions(game);
}

void WordPuzzleTournamentsPlugin::OnMove(WordPuzzleGame& game, const WordPuzzleMove& move, WordPuzzlePlayer&) {
    if (committed_) {
        // Only a reopened game records moves after its commit: its trophies go into new transactions.
        committed_ = false;
        // The commit has set state_ to zero, so this call adds no recovered trophies and the
        // committed ones are not scored twice.
        OpenTransactions(game);
    }
    const auto& words = move.Result().WordsRevealed();
    std::shared_ptr<ITournament> tournament;
    // Checked again on each move: a pause skips the words of the moves made during it, while the
    // transaction stays held for later moves.
    if (soloTransaction_ && TryGetActiveSolo(tournament) && !tournamentsFeature_->IsPaused()) {
        for (const auto* word : words) {
            // The rate is read anew for each word. With a rate of 3, a move revealing two words
            // takes rti from 0 to 3 and then to 6.
            const auto trophies = TrophiesPerWord(*tournamentsFeature_);
            state_.rti = SaturatingArithmetic::Add(state_.rti, trophies);
            tournament->AddScore(TransactionTag, trophies, game.Funnel());
            // Read after AddScore and inside the loop, so a word keeps the total as it stood at
            // its own turn, not the total of the whole move.
            const auto total = tournament->Transactions().GetTransactionItems(TransactionTag);
            logger_->LogInformation("Regular tournament. Rewarding {0} with {1} trophies. Total is {2}",
                                    word->WordStr(), trophies, total);
            // Assignment replaces an entry that was not popped yet, so a word has at most one
            // waiting reward, the latest.
            soloRewards_[word->WordStr()] = WordReward{trophies, total};
        }
    }
    if (teamTransaction_ && TryGetActiveTeam(tournament) && !teamsTournamentsFeature_->IsPaused()) {
        for (const auto* word : words) {
            const auto trophies = TrophiesPerWord(*teamsTournamentsFeature_);
            state_.tti = SaturatingArithmetic::Add(state_.tti, trophies);
            tournament->AddScore(TransactionTag, trophies, game.Funnel());
            const auto total = tournament->Transactions().GetTransactionItems(TransactionTag);
            logger_->LogInformation("Teams tournament. Rewarding {0} with {1} trophies. Total is {2}", word->WordStr(),
                                    trophies, total);
            teamRewards_[word->WordStr()] = WordReward{trophies, total};
        }
    }
    // Tested after the awards, so that the words of the finishing move are part of the commit.
    if (game.State() == WordPuzzleGameStatus::Completed) {
        CommitTransactions();
    }
}

// A variable that is not there yet becomes 1, and a stored 4 becomes 5. At 2147483647 the count
// stays put instead of wrapping.
void WordPuzzleTournamentsPlugin::CountLevel(const char* variable) {
    auto& vars = player_->Vars();
    std::int32_t count = 0;
    KeyValueStorageExtensions::SetInt(
        vars, variable,
        KeyValueStorageExtensions::TryGetInt(vars, variable, count) ? SaturatingArithmetic::Add(count, 1) : 1);
}

void WordPuzzleTournamentsPlugin::CommitTransactions() {
    std::shared_ptr<ITournament> tournament;
    // The exchange empties the member before the transaction is closed, so a later quit finds
    // nothing to roll back and a second commit cannot reach the same transaction.
    if (auto transaction = std::exchange(soloTransaction_, nullptr)) {
        if (TryGetActiveSolo(tournament)) {
            transaction->Commit();
            // The pause test must come first. When paused, the exchange is not evaluated and the
            // flag stays false, so a reopened game that commits again unpaused can still count the
            // level.
            if (!tournamentsFeature_->IsPaused() && !std::exchange(soloLevelCounted_, true)) {
                CountLevel(SoloLevelCountVar);
            }
        } else {
            transaction->Rollback();
        }
    }
    if (auto transaction = std::exchange(teamTransaction_, nullptr)) {
        if (TryGetActiveTeam(tournament)) {
            transaction->Commit();
            if (!teamsTournamentsFeature_->IsPaused() && !std::exchange(teamLevelCounted_, true)) {
                CountLevel(TeamLevelCountVar);
            }
        } else {
            transaction->Rollback();
        }
    }
    // Cleared after a rollback as well as after a commit, so GetState returns none and the next
    // OpenTransactions has nothing to add again.
    state_.rti = 0;
    state_.tti = 0;
    committed_ = true;
}

void WordPuzzleTournamentsPlugin::OnLevelQuit(WordPuzzleGame&, IWordBoardGrid*, const FunnelPtr&) {
    // Committed transactions were let go at their commit; only open ones are rolled back. They stay held, so
    // that the save written after the quit still carries the trophies the restored level adds again.
    if (soloTransaction_) {
        soloTransaction_->Rollback();
    }
    if (teamTransaction_) {
        teamTransaction_->Rollback();
    }
}

bool WordPuzzleTournamentsPlugin::TryPopRegularTournamentReward(const std::string& word, WordReward& reward) {
    const auto it = soloRewards_.find(word);
    if (it == soloRewards_.end()) {
        logger_->LogTrace("Regular tournament. Unable to find reward for {0} to display", word);
        reward = {};
        return false;
    }
    // The reward is copied out before the erase, which invalidates the iterator. A second call for
    // the same word returns false with a zeroed reward.
    reward = it->second;
    soloRewards_.erase(it);
    logger_->LogTrace("Regular tournament. Displaying {0} with {1} trophies. Total is {2}", word, reward.Trophies,
                      reward.TotalCount);
    return true;
}

bool WordPuzzleTournamentsPlugin::TryPopTeamsTournamentReward(const std::string& word, WordReward& reward) {
    const auto it = teamRewards_.find(word);
    if (it == teamRewards_.end()) {
        // A miss is logged only while a team transaction is held; without one, a missing reward is
        // the normal case.
        if (teamTransaction_) {
            logger_->LogTrace("Teams tournament. Unable to find reward for {0} to display", word);
        }
        reward = {};
        return false;
    }
    reward = it->second;
    teamRewards_.erase(it);
    logger_->LogTrace("Teams tournament. Displaying {0} with {1} trophies. Total is {2}", word, reward.Trophies,
                      reward.TotalCount);
    return true;
}

bool WordPuzzleTournamentsPlugin::TryGetRegularTournamentInitialState(std::int32_t& trophies, bool& isPaused) const {
    std::shared_ptr<ITournament> tournament;
    if (soloTransaction_ && TryGetActiveSolo(tournament)) {
        trophies = tournament->Transactions().GetTransactionItems(TransactionTag);
        isPaused = tournamentsFeature_->IsPaused();
        return true;
    }
    // Both outputs are written on a miss too, so a caller does not keep values from an earlier
    // call.
    trophies = 0;
    isPaused = false;
    return false;
}

bool WordPuzzleTournamentsPlugin::TryGetTeamsTournamentInitialState(std::int32_t& trophies, bool& isPaused) const {
    std::shared_ptr<ITournament> tournament;
    if (TryGetActiveTeam(tournament)) {
        trophies = tournament->Transactions().GetTransactionItems(TransactionTag);
        isPaused = teamsTournamentsFeature_->IsPaused();
        return true;
    }
    trophies = 0;
    isPaused = false;
    return false;
}

} // namespace Corvella::Tillora
