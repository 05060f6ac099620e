// A puzzle's start and end against the clock, and the levels a lock campaign locks.

#include "dailypuzzle/DailyWordFeature.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace Corvella::Tillora {
namespace {

TEST(DailyWordItemTest, StartAndEndAreReadAgainstTheClock) {
    const auto clock = std::make_shared<ManualClock>();
    const std::int64_t now = clock->UnixSecondsNow();
    struct Case {
        const char* name;
        std::int64_t start;
        std::int64_t end;
        bool started;
        bool active;
        std::int64_t before;
    };
    const Case cases[] = {
        {"to come", now + 90, now + 200, false, false, 90}, {"starting now", now, now + 200, true, true, 0},
        {"running", now - 10, now + 200, true, true, 0},    {"ending now", now - 10, now, true, false, 0},
        {"ended", now - 200, now - 10, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DailyWordItem item(c.start, c.end, clock);
        EXPECT_EQ(item.IsStarted(), c.started);
        EXPECT_EQ(item.IsActive(), c.active);
        EXPECT_EQ(item.TimeBeforeStart(), std::chrono::seconds(c.before));
    }
}

TEST(DailyWordLockCampaignTest, LocksTheLevelsBetweenBothEndsIncluded) {
    const DailyWordLockCampaign lock(5, 12);
    EXPECT_FALSE(lock.IsDailyWordLocked(4));
    EXPECT_TRUE(lock.IsDailyWordLocked(5));
    EXPECT_TRUE(lock.IsDailyWordLocked(12));
    EXPECT_FALSE(lock.IsDailyWordLocked(13));
}

TEST(DailyWordStandInTest, NoPuzzleRuns) {
    NoDailyWordFeature feature;
    std::shared_ptr<const DailyWordItem> item;
    std::shared_ptr<const DailyWordLockCampaign> lock;
    EXPECT_FALSE(feature.IsInitializedAndEnabled());
    EXPECT_FALSE(feature.TryGetCurrentItem(item));
    EXPECT_FALSE(feature.TryGetActiveLockCampaign(lock));
    EXPECT_TRUE(feature.IsRewardClaimed()) << "no reward is left to claim";
}

} // namespace
} // namespace Corvella::Tillora
