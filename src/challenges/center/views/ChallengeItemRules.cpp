/*
 * Pure functions that turn a challenge's numbers and flags into what its row shows. TimeoutEnd
 * feeds Tick, and PlayedSeconds feeds SecondsLeftToPlay; none of them keeps state.
 */
#include "challenges/center/views/ChallengeItemRules.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

std::int32_t ChallengeItemRules::ProgressToComplete(std::string_view challengeId, std::int32_t maxProgress) {
    if (challengeId == "ReachLevelX" || challengeId == "PlayForXMinutes" ||
        challengeId == "TopXLeaderboardMonthRegion") {
        return 1;
    }
    return maxProgress;
}

bool ChallengeItemRules::IsSkipButtonVisible(bool state, const SkipConditions& c) noexcept {
    return state && c.HasCampaign && c.NextChallengeAvailable && c.Skippable && !c.Completed && c.VideoAllowed;
}

ChallengeRewardPlacement ChallengeItemRules::RewardPlacement(bool skipOrClaimShown, bool showsChest) noexcept {
    if (skipOrClaimShown) {
        return {336, 64, 1};
    }
    return {328, 20, showsChest ? 1.4f : 1.2f};
}

std::string ChallengeItemRules::ProgressText(double value, std::int32_t max) {
    // A value that is not finite shows as 0. In the default rounding mode 2.5 gives "2" and 3.5
    // gives "4".
    const double rounded = std::isfinite(value) ? std::nearbyint(value) : 0.0;
    // The clamp comes before the cast, since a double beyond int64 has no defined conversion.
    const auto shown = static_cast<std::int64_t>(std::clamp(rounded, -1e15, 1e15));
    return std::to_string(shown) + "/" + std::to_string(max);
}

std::optional<UtcTime> ChallengeItemRules::TimeoutEnd(std::optional<UtcTime> start,
                                                      std::chrono::seconds timeout) noexcept {
    if (!start || timeout.count() == 0) {
        return std::nullopt;
    }
    return *start + timeout;
}

ChallengeRowTick ChallengeItemRules::Tick(UtcTime now, std::optional<UtcTime> end, bool canCollectReward) noexcept {
    if (!end) {
        return {};
    }
    // At the end second itself the row is not expired yet and has 0 seconds left.
    if (now > *end) {
        // A waiting reward suppresses the expiry, though the time left is still 0.
        return {!canCollectReward, std::chrono::seconds{0}};
    }
    return {false, std::chrono::duration_cast<std::chrono::seconds>(*end - now)};
}

std::int64_t ChallengeItemRules::PlayedSeconds(std::int64_t lastSessionTime, std::int64_t initSessionTime) noexcept {
    return std::max<std::int64_t>(lastSessionTime - initSessionTime, 0);
}

std::int64_t ChallengeItemRules::SecondsLeftToPlay(std::int32_t targetMinutes, std::int64_t played) noexcept {
    // Widened before the multiplication so large targets don't overflow 32 bits. A target of 10
    // minutes with 125 seconds played leaves 475.
    return std::max<std::int64_t>(static_cast<std::int64_t>(targetMinutes) * 60 - played, 0);
}

} // namespace Corvella::Tillora
