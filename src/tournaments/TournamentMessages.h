#pragma once

// The tournaments' and leaderboards' messenger messages: a leaderboard's state arrived (its period and the
// player's rank in it, none when the player is not on it), a tournament ended (the player's rank, likewise).

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Corvella::Tillora {

// Period 4 is the monthly regional board. "LeaderboardStateReceivedMessage(Period=<n> Rank=<r>)".
class LeaderboardStateReceivedMessage : public Message {
public:
    LeaderboardStateReceivedMessage(std::int32_t period, std::optional<std::int32_t> playerRank,
                                    std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), period_(period), playerRank_(playerRank) {}
    std::int32_t Period() const noexcept { return period_; }
    const std::optional<std::int32_t>& PlayerRank() const noexcept { return playerRank_; }
    std::string ToString() const override {
        return "LeaderboardStateReceivedMessage(Period=" + std::to_string(period_) +
               " Rank=" + (playerRank_ ? std::to_string(*playerRank_) : std::string("none")) + ")";
    }

private:
    std::int32_t period_;
    std::optional<std::int32_t> playerRank_;
};

// "TournamentCompletedMessage(Rank=<r>)".
class TournamentCompletedMessage : public Message {
public:
    explicit TournamentCompletedMessage(std::optional<std::int32_t> playerRank,
                                        std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), playerRank_(playerRank) {}
    const std::optional<std::int32_t>& PlayerRank() const noexcept { return playerRank_; }
    std::string ToString() const override {
        return "TournamentCompletedMessage(Rank=" + (playerRank_ ? std::to_string(*playerRank_) : std::string("none")) +
               ")";
    }

private:
    std::optional<std::int32_t> playerRank_;
};

} // namespace Corvella::Tillora
