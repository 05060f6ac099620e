#pragma once

// The badges and timers of the challenge center's entry buttons and main popup.
//
// The daily stamp ("challenge_center_indicator", an engine preference holding as a float the Unix seconds of the
// UTC midnight of the day the player last opened the challenge center or pressed a button under the daily badge)
// makes the daily badge: on without a stamp, with a stamp of 0 or less or one that is no date, and once today's
// UTC date is later than the stamp's. A UTC midnight's seconds are multiples of 128 and stay exact in a float
// until 2106.
//
// The daily list turns at UTC midnight, so the popup's refresh timer counts to the next UTC midnight too, whatever
// the player's time zone.
//
// The claim badge counts the challenges of both lists whose reward waits.

#include "challenges/center/ChallengeCenterCampaign.h"

#include "framework/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class ChallengeCenterFeature;

struct ChallengeCenterBadges {
    static constexpr const char* IndicatorKey = "challenge_center_indicator";
    static constexpr const char* LockedTooltipKey = "challenge_center.lobby_locked_tooltip.description";
    static constexpr const char* LockedTooltipDefault = "Unlocks after level {0}";
    static constexpr const char* BadgeText = "!";

    // The Unix seconds of the UTC midnight that starts `now`'s day.
    static std::int64_t UtcDayStart(UtcTime now) noexcept;
    // The stamp to store for `now`.
    static float TodayStamp(UtcTime now) noexcept { return static_cast<float>(UtcDayStart(now)); }
    // Whether the daily badge shows, for the stored stamp (none when the preference is absent).
    static bool IsDailyBadgeActive(std::optional<float> stored, UtcTime now) noexcept;
    // From now to the next UTC midnight (a whole day at midnight itself).
    static std::chrono::seconds TimeToNextUtcMidnight(UtcTime now) noexcept;

    // The challenges of the campaign's daily and general lists whose reward can be collected (0 without a
    // campaign or a list).
    static std::int32_t ClaimCount(const ChallengeCenterCampaign* campaign);
    // The claim badge's text: "!" for a count of 1 or more, else empty.
    static std::string ClaimBadgeText(std::int32_t count) { return count >= 1 ? BadgeText : ""; }

    // The lobby button is locked unless the feature runs with a campaign.
    static bool IsButtonLocked(const ChallengeCenterFeature* feature);
    // The locked button's tooltip: the template with the unlock level for "{0}".
    static std::string LockedTooltip(const std::string& textTemplate, std::int32_t unlockLevel);
};

} // namespace Corvella::Tillora
