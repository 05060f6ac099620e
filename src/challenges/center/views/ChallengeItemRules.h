#pragma once

// The rules of one row of the challenge list: how much progress completes it (the challenges that are done or not
// count to 1), when its skip button shows, where its reward sits, the count text of its progress animation, its
// time-out and its expiry (a row whose reward waits never expires).

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct ChallengeRewardPlacement {
    float X = 0;
    float Y = 0;
    float Scale = 1;
};

// What the row's check of the second says.
struct ChallengeRowTick {
    bool Expired = false;
    std::chrono::seconds TimeLeft{0};
};

struct ChallengeItemRules {
    // 1 for "ReachLevelX", "PlayForXMinutes" and "TopXLeaderboardMonthRegion", else the challenge's target.
    static std::int32_t ProgressToComplete(std::string_view challengeId, std::int32_t maxProgress);

    // The skip button, asked with `state` (false hides it): with a campaign, another challenge to take its place,
    // a skippable challenge still to do, and a video the ads allow for "ChallengeRefresh".
    struct SkipConditions {
        bool HasCampaign = false;
        bool NextChallengeAvailable = false;
        bool Skippable = false;
        bool Completed = false;
        bool VideoAllowed = false;
    };
    static bool IsSkipButtonVisible(bool state, const SkipConditions& conditions) noexcept;

    // Up and smaller beside the skip button or the claim state; else lower and larger, more for the chest.
    static ChallengeRewardPlacement RewardPlacement(bool skipOrClaimShown, bool showsChest) noexcept;

    // "{0}/{1}" with the animated value taken to the nearest whole number, halves to even.
    static std::string ProgressText(double value, std::int32_t max);

    // The end of the challenge's time-out; none for a challenge without one (or not started).
    static std::optional<UtcTime> TimeoutEnd(std::optional<UtcTime> start, std::chrono::seconds timeout) noexcept;
    // The timer shows for a challenge with a time-out whose reward does not wait.
    static bool IsTimerVisible(std::chrono::seconds timeout, bool canCollectReward) noexcept {
        return timeout.count() != 0 && !canCollectReward;
    }
    static ChallengeRowTick Tick(UtcTime now, std::optional<UtcTime> end, bool canCollectReward) noexcept;

    // "Play for x minutes": the seconds played since the challenge began (the engine preference
    // "LastSessionTime" less the challenge's start), and what is left of its target minutes.
    static std::int64_t PlayedSeconds(std::int64_t lastSessionTime, std::int64_t initSessionTime) noexcept;
    static std::int64_t SecondsLeftToPlay(std::int32_t targetMinutes, std::int64_t played) noexcept;
};

} // namespace Corvella::Tillora
