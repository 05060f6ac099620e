// The daily badge by the stamp across UTC midnight (also for a player east of Greenwich), the refresh timer that
// counts to the UTC midnight the daily list turns at, the claim badge's count, the locked button and its tooltip.

#include "challenges/center/views/ChallengeCenterBadges.h"
#include "challenges/center/views/ChallengeItemRules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

// 2026-03-10 00:00 UTC.
constexpr std::int64_t BadgeTestMidnight = 1'773'100'800;

// Takes whole seconds since 1970 UTC. Each test builds its moments as fixed offsets from
// BadgeTestMidnight, so no result depends on the machine's clock or time zone; a negative count is
// a moment before 1970.
UtcTime BadgeTestAt(std::int64_t seconds) {
    return UtcTime{std::chrono::seconds{seconds}};
}

TEST(ChallengeCenterBadgesTest, TheDailyBadgeShowsUntilTheStampOfTodaysUtcDate) {
    // A float between 2^30 and 2^31 only holds multiples of 128. A UTC day is 675 * 128 seconds,
    // so both midnights here are exact, while most other seconds of the day would be rounded.
    const float today = static_cast<float>(BadgeTestMidnight);
    const float yesterday = static_cast<float>(BadgeTestMidnight - 86'400);
    struct Case {
        const char* name;
        std::optional<float> stamp;
        std::int64_t now;
        bool active;
    };
    // The first six rows hold stamps that name no usable day, and each must leave the badge on.
    // Infinity, NaN and 1e30 also lie outside what a 64-bit integer can hold, and converting such
    // a float is undefined in C++, so they have to be sorted out before any conversion. In the
    // last row 4096 is 32 * 128, so the sum stays exact and means 01:08:16 of the same day.
    const std::vector<Case> table = {
        {"no stamp", std::nullopt, BadgeTestMidnight + 3600, true},
        {"a zero stamp", 0.0f, BadgeTestMidnight + 3600, true},
        {"a negative stamp", -5.0f, BadgeTestMidnight + 3600, true},
        {"no date", std::numeric_limits<float>::infinity(), BadgeTestMidnight, true},
        {"no number", std::numeric_limits<float>::quiet_NaN(), BadgeTestMidnight, true},
        {"past any date", 1e30f, BadgeTestMidnight, true},
        {"stamped today", today, BadgeTestMidnight + 3600, false},
        {"stamped today, just before midnight", today, BadgeTestMidnight + 86'399, false},
        {"stamped yesterday", yesterday, BadgeTestMidnight + 3600, true},
        // At UTC+5 the player's clock reads 04:30 of the next day at 23:30 UTC: still the stamp's UTC day.
        {"UTC+5 before UTC midnight", today, BadgeTestMidnight + 86'400 - 1800, false},
        // And at 05:30 local the UTC day has turned.
        {"UTC+5 after UTC midnight", today, BadgeTestMidnight + 86'400 + 1800, true},
        // A stamp written at a time of day (not at midnight) still names its day.
        {"a stamp within the day", today + 4096.0f, BadgeTestMidnight + 80'000, false},
    };
    for (const Case& c : table) {
        EXPECT_EQ(ChallengeCenterBadges::IsDailyBadgeActive(c.stamp, BadgeTestAt(c.now)), c.active) << c.name;
    }
}

// Covers the round trip between the two methods: what TodayStamp writes, IsDailyBadgeActive must
// read as the same day.
TEST(ChallengeCenterBadgesTest, TheStampOfAnyMomentIsItsUtcMidnightAndReadsBackExactly) {
    for (const std::int64_t offset : {0, 1, 3600, 86'399}) {
        // The day has to be floored before it is narrowed to float. At offset 86399 the moment
        // itself would round to 86400, the next midnight, and the stamp would name tomorrow.
        const float stamp = ChallengeCenterBadges::TodayStamp(BadgeTestAt(BadgeTestMidnight + offset));
        EXPECT_EQ(static_cast<std::int64_t>(stamp), BadgeTestMidnight) << offset;
        EXPECT_FALSE(ChallengeCenterBadges::IsDailyBadgeActive(stamp, BadgeTestAt(BadgeTestMidnight + offset)));
        // The stamp holds for its own day only: the first second of the next UTC day turns the
        // badge on again.
        EXPECT_TRUE(ChallengeCenterBadges::IsDailyBadgeActive(stamp, BadgeTestAt(BadgeTestMidnight + 86'400)));
    }
    // Before 1970 the day still starts at its midnight.
    EXPECT_EQ(ChallengeCenterBadges::UtcDayStart(BadgeTestAt(-1)), -86'400);
}

TEST(ChallengeCenterBadgesTest, TheRefreshTimerCountsToTheNextUtcMidnight) {
    struct Case {
        std::int64_t now;
        std::chrono::seconds left;
    };
    // The count runs from 86400 down to 1 and does not reach 0: at midnight itself a whole new day
    // is left.
    const std::vector<Case> table = {
        {BadgeTestMidnight, 86'400s},
        {BadgeTestMidnight + 1, 86'399s},
        // 16:47:20 UTC: 07:12:40 to go, whatever the local clock reads.
        {BadgeTestMidnight + 60'440, 25'960s},
        {BadgeTestMidnight + 86'399, 1s},
    };
    for (const Case& c : table) {
        EXPECT_EQ(ChallengeCenterBadges::TimeToNextUtcMidnight(BadgeTestAt(c.now)), c.left) << c.now;
    }
}

TEST(ChallengeCenterBadgesTest, TheLockedTooltipNamesTheUnlockLevel) {
    EXPECT_EQ(ChallengeCenterBadges::LockedTooltip(ChallengeCenterBadges::LockedTooltipDefault, 10),
              "Unlocks after level 10");
    // Every {0} in the template is replaced, not just the first, and a template without one comes
    // back unchanged.
    EXPECT_EQ(ChallengeCenterBadges::LockedTooltip("{0}/{0}", 7), "7/7");
    EXPECT_EQ(ChallengeCenterBadges::LockedTooltip("Soon", 7), "Soon");
    // Null is accepted here: it reads as locked, with nothing to claim.
    EXPECT_TRUE(ChallengeCenterBadges::IsButtonLocked(nullptr));
    EXPECT_EQ(ChallengeCenterBadges::ClaimCount(nullptr), 0);
    EXPECT_EQ(ChallengeCenterBadges::ClaimBadgeText(0), "");
    // The badge shows a mark rather than the number, and empty text when nothing waits.
    EXPECT_EQ(ChallengeCenterBadges::ClaimBadgeText(2), "!");
}

TEST(ChallengeItemRulesTest, TheDoneOrNotChallengesCountToOne) {
    struct Case {
        const char* id;
        std::int32_t max;
        std::int32_t toComplete;
    };
    // For the first three ids the maximum is part of the goal, not a number of steps: reaching
    // level 25 is done or not done, so 25 becomes 1. Any other id keeps its maximum, as the
    // lower-case spelling shows.
    const std::vector<Case> table = {
        {"ReachLevelX", 25, 1}, {"PlayForXMinutes", 10, 1}, {"TopXLeaderboardMonthRegion", 3, 1},
        {"WinXLevels", 3, 3},   {"reachlevelx", 25, 25}, // ids are exact
    };
    for (const Case& c : table) {
        EXPECT_EQ(ChallengeItemRules::ProgressToComplete(c.id, c.max), c.toComplete) << c.id;
    }
}

TEST(ChallengeItemRulesTest, TheSkipButtonNeedsEachOfItsConditions) {
    // The values are positional, so they depend on the order in which the fields are declared. The
    // single false is Completed, the one condition that must not hold.
    const ChallengeItemRules::SkipConditions all{true, true, true, false, true};
    EXPECT_TRUE(ChallengeItemRules::IsSkipButtonVisible(true, all));
    EXPECT_FALSE(ChallengeItemRules::IsSkipButtonVisible(false, all));
    std::vector<std::pair<const char*, ChallengeItemRules::SkipConditions>> missing;
    // The copy is taken afresh from the full set before each change, so each case breaks exactly
    // one condition. Without that reset, earlier changes would pile up and hide a condition the
    // rule ignores.
    auto without = all;
    without.HasCampaign = false;
    missing.emplace_back("no campaign", without);
    without = all;
    without.NextChallengeAvailable = false;
    missing.emplace_back("no challenge to follow", without);
    without = all;
    without.Skippable = false;
    missing.emplace_back("not skippable", without);
    without = all;
    without.Completed = true;
    missing.emplace_back("completed", without);
    without = all;
    without.VideoAllowed = false;
    missing.emplace_back("no video", without);
    for (const auto& [name, conditions] : missing) {
        EXPECT_FALSE(ChallengeItemRules::IsSkipButtonVisible(true, conditions)) << name;
    }
}

TEST(ChallengeItemRulesTest, TheRewardMovesUpBesideTheSkipButtonOrTheClaim) {
    struct Case {
        bool skipOrClaim;
        bool chest;
        ChallengeRewardPlacement placement;
    };
    // The chest only affects the scale, and only when neither skip nor claim is there: 1.4 instead
    // of 1.2.
    const std::vector<Case> table = {
        {true, false, {336, 64, 1}},
        {true, true, {336, 64, 1}},
        {false, false, {328, 20, 1.2f}},
        {false, true, {328, 20, 1.4f}},
    };
    for (const Case& c : table) {
        const ChallengeRewardPlacement placement = ChallengeItemRules::RewardPlacement(c.skipOrClaim, c.chest);
        EXPECT_FLOAT_EQ(placement.X, c.placement.X);
        EXPECT_FLOAT_EQ(placement.Y, c.placement.Y);
        EXPECT_FLOAT_EQ(placement.Scale, c.placement.Scale) << c.skipOrClaim << c.chest;
    }
}

TEST(ChallengeItemRulesTest, TheProgressCountRoundsHalvesToEven) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.5, 1.5 and 2.5 are exact in binary, so they are true ties and go to the even neighbour: 0,
    // 2 and 2. Rounding halves up would give 1 and 3 for the first and last.
    const std::vector<Case> table = {{0, "0/3"}, {0.5, "0/3"}, {1.5, "2/3"}, {2.5, "2/3"}, {2.51, "3/3"}, {3, "3/3"}};
    for (const Case& c : table) {
        EXPECT_EQ(ChallengeItemRules::ProgressText(c.value, 3), c.text) << c.value;
    }
}

TEST(ChallengeItemRulesTest, AnExpiredRowWhoseRewardWaitsStays) {
    const UtcTime start = BadgeTestAt(BadgeTestMidnight);
    const auto end = ChallengeItemRules::TimeoutEnd(start, 3600s);
    ASSERT_TRUE(end);
    // A zero length or a missing start yields no end, which Tick takes as no time-out.
    EXPECT_FALSE(ChallengeItemRules::TimeoutEnd(start, 0s));
    EXPECT_FALSE(ChallengeItemRules::TimeoutEnd(std::nullopt, 3600s));
    struct Case {
        std::int64_t after;
        bool claimable;
        bool expired;
        std::chrono::seconds left;
    };
    // Expiry is strict: at 3600 seconds nothing is left, yet the row only expires from 3601. The
    // time left stops at 0 instead of going negative.
    const std::vector<Case> table = {
        {600, false, false, 3000s},
        {3600, false, false, 0s},
        {3601, false, true, 0s},
        {3601, true, false, 0s}, // its reward waits: it stays
    };
    for (const Case& c : table) {
        const ChallengeRowTick tick = ChallengeItemRules::Tick(start + std::chrono::seconds{c.after}, end, c.claimable);
        EXPECT_EQ(tick.Expired, c.expired) << c.after << c.claimable;
        EXPECT_EQ(tick.TimeLeft, c.left) << c.after;
    }
    // A challenge without a time-out never expires.
    EXPECT_FALSE(ChallengeItemRules::Tick(start + 1000000s, std::nullopt, false).Expired);
    EXPECT_TRUE(ChallengeItemRules::IsTimerVisible(3600s, false));
    EXPECT_FALSE(ChallengeItemRules::IsTimerVisible(3600s, true));
    EXPECT_FALSE(ChallengeItemRules::IsTimerVisible(0s, false));
}

TEST(ChallengeItemRulesTest, PlayForXMinutesCountsTheSecondsPlayedSinceItBegan) {
    EXPECT_EQ(ChallengeItemRules::PlayedSeconds(1300, 1000), 300);
    // A start later than the counter gives 0, not -100.
    EXPECT_EQ(ChallengeItemRules::PlayedSeconds(900, 1000), 0) << "a session time from before the challenge";
    // The goal is in minutes and the played time in seconds: 10 * 60 - 300 = 300. Playing beyond
    // the goal, as with 900, also stops at 0.
    EXPECT_EQ(ChallengeItemRules::SecondsLeftToPlay(10, 300), 300);
    EXPECT_EQ(ChallengeItemRules::SecondsLeftToPlay(10, 900), 0);
}

} // namespace
} // namespace Corvella::Tillora
