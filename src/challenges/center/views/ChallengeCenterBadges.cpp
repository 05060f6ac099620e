/*
 * Works out from the wall clock, the stored day stamp and the campaign what the entry buttons and
 * popup show. The daily badge and the midnight timer share UtcDayStart, so both turn at the same
 * second. No state is kept here: callers pass in the stamp and the time.
 */
#include "challenges/center/views/ChallengeCenterBadges.h"

#include "challenges/center/ChallengeCenterFeature.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;
// 9999-12-31: a stamp past it is no date.
constexpr double LastDateSeconds = 253'402'214'400.0;

// Integer division rounds toward zero, so a negative remainder moves the day one down: second -1
// gives 0, then day -1, not day 0.
std::int64_t FloorDay(std::int64_t seconds) noexcept {
    std::int64_t day = seconds / SecondsPerDay;
    if (seconds % SecondsPerDay < 0) {
        --day;
    }
    return day;
}

} // namespace

std::int64_t ChallengeCenterBadges::UtcDayStart(UtcTime now) noexcept {
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return FloorDay(seconds) * SecondsPerDay;
}

bool ChallengeCenterBadges::IsDailyBadgeActive(std::optional<float> stored, UtcTime now) noexcept {
    // NaN and infinity must leave before the cast below, which is undefined for them.
    if (!stored || !std::isfinite(*stored)) {
        return true;
    }
    const double whole = std::trunc(static_cast<double>(*stored));
    // These bounds also keep the cast to int64 in range. A stamp of 0.5 truncates to 0 and counts
    // as none.
    if (whole <= 0 || whole >= LastDateSeconds) {
        return true;
    }
    const std::int64_t storedDay = FloorDay(static_cast<std::int64_t>(whole));
    // Strictly later: a stamp of today or of a future day keeps the badge off.
    return UtcDayStart(now) / SecondsPerDay > storedDay;
}

std::chrono::seconds ChallengeCenterBadges::TimeToNextUtcMidnight(UtcTime now) noexcept {
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The result lies between 1 and 86400 seconds and is never 0.
    return std::chrono::seconds{UtcDayStart(now) + SecondsPerDay - seconds};
}

std::int32_t ChallengeCenterBadges::ClaimCount(const ChallengeCenterCampaign* campaign) {
    if (campaign == nullptr) {
        return 0;
    }
    std::int32_t count = 0;
    for (const auto* list : {&campaign->DailyChallenges(), &campaign->GeneralChallenges()}) {
        if (!*list) {
            continue;
        }
        for (const auto& challenge : **list) {
            if (challenge && challenge->CanCollectReward()) {
                ++count;
            }
        }
    }
    return count;
}

bool ChallengeCenterBadges::IsButtonLocked(const ChallengeCenterFeature* feature) {
    return feature == nullptr || !feature->IsInitializedAndEnabled() || !feature->ActiveCampaign();
}

std::string ChallengeCenterBadges::LockedTooltip(const std::string& textTemplate, std::int32_t unlockLevel) {
    std::string text = textTemplate;
    const std::string level = std::to_string(unlockLevel);
    // The search resumes behind the inserted digits, so each "{0}" is replaced once.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + level.size())) {
        text.replace(at, 3, level);
    }
    return text;
}

} // namespace Corvella::Tillora
