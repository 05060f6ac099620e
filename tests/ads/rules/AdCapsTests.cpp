/*
 * Checks how a placement's daily ad cap is picked, counted down and carried over to another
 * session. Book makes an AdCaps on the fixture's segments and hand-moved clock; AddWatched uses up
 * the cap, and the saved state can be given to a second Book as a restart would do. Days are local
 * ones, so the tests move the clock across local midnight to see when counts are kept or dropped.
 */
#include "ads/rules/AdCaps.h"

#include "AdsRulesSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

class AdCapsTest : public ::testing::Test {
protected:
    // Each call makes an independent book; the segments and the clock are shared, so moving the
    // clock affects every book made so far.
    AdCaps Book(std::vector<AdCapsInfo> caps, const AdCapsState& state = {}) {
        return AdCaps(caps, segments, clock, &Testing::PlusThreeHours, state);
    }
    static std::int64_t Unix(UtcTime time) {
        return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    }

    std::shared_ptr<Testing::RankedSegments> segments = std::make_shared<Testing::RankedSegments>();
    // Starts at 10:00 local, which leaves 14 hours until the next local midnight.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Testing::LocalMidnight() + 10h);
};

TEST_F(AdCapsTest, TheBestRankedMatchingSegmentPicksTheEntryAndTiesGoToTheFirstListed) {
    using Caps = std::vector<AdCapsInfo>;
    const Caps bySegment{{"OutOfMoves", {5}, 2, 1}, {"OutOfMoves", {9}, 7, 2}};
    // Both entries match through segment 9.
    const Caps sameSegment{{"OutOfMoves", {5, 9}, 2, 1}, {"OutOfMoves", {9, 5}, 7, 2}};
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> members;
        Caps caps;
        std::int32_t left;
    };
    // Members are pairs of segment id and priority. With {5, 1} and {9, 4} segment 9 ranks first
    // and its entry's cap of 7 wins. When both entries match through 9 the ranks are equal, and
    // the first entry's cap of 2 is taken.
    const std::vector<Case> cases{
        {"segment 9 ranks first", {{5, 1}, {9, 4}}, bySegment, 7},
        {"segment 5 ranks first", {{5, 4}, {9, 1}}, bySegment, 2},
        {"equal priority: the higher id ranks first", {{5, 2}, {9, 2}}, bySegment, 7},
        {"one segment for both: the first entry", {{5, 2}, {9, 2}}, sameSegment, 2},
        {"only 9", {{9, 0}}, bySegment, 7},
        {"neither: no cap", {{3, 0}}, bySegment, AdCaps::Unlimited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segments->members = c.members;
        EXPECT_EQ(Book(c.caps).GetAdsLeftUntilCap("OutOfMoves"), c.left);
    }
}

TEST_F(AdCapsTest, CapsCountTheDayAndZeroBansThePlacement) {
    // The cap of 2 goes 2, 1, 0 with the watches below, while a cap of 0 refuses before anything
    // was watched.
    AdCaps book = Book({{"OutOfMoves", {0}, 2, 1}, {"Banned", {0}, 0, 2}});
    EXPECT_FALSE(book.IsAllow("Banned"));
    EXPECT_EQ(book.GetAdsLeftUntilCap("Banned"), 0);
    EXPECT_TRUE(book.IsAllow("NoEntry"));
    // The largest 32-bit signed value stands for no cap, so callers must not add to it.
    EXPECT_EQ(book.GetAdsLeftUntilCap("NoEntry"), 2147483647);
    EXPECT_EQ(book.GetAdsLeftUntilCap("OutOfMoves"), 2);
    book.AddWatched("OutOfMoves");
    EXPECT_TRUE(book.IsAllow("OutOfMoves"));
    book.AddWatched("OutOfMoves");
    EXPECT_FALSE(book.IsAllow("OutOfMoves"));
    EXPECT_EQ(book.GetAdsLeftUntilCap("OutOfMoves"), 0);
    // More watched than the cap (a cap lowered by a new configuration) never answers below 0.
    book.AddWatched("OutOfMoves");
    EXPECT_EQ(book.GetAdsLeftUntilCap("OutOfMoves"), 0);
}

TEST_F(AdCapsTest, MidnightWhileRunningKeepsRefusingUntilAWatchOrASaveRollsTheDayOver) {
    AdCaps book = Book({{"OutOfMoves", {0}, 1, 1}});
    book.AddWatched("OutOfMoves");
    clock->Advance(14h + 1s); // 00:00:01 local, the next day
    // Asking does not roll the day over: yesterday's single watch still fills the cap of 1.
    EXPECT_FALSE(book.IsAllow("OutOfMoves"));
    // Saving changes the book as well as reading it. It moves to the new day and drops the old
    // count, which is why the same question is answered differently on the next line.
    const AdCapsState saved = book.GetSerializableState();
    EXPECT_TRUE(book.IsAllow("OutOfMoves"));
    EXPECT_EQ(saved.Ts, Unix(Testing::LocalMidnight() + 24h));
    EXPECT_TRUE(saved.Counters->empty());
}

TEST_F(AdCapsTest, SavedCountsAreRestoredOnlyOnTheSameLocalDay) {
    AdCaps first = Book({{"OutOfMoves", {0}, 3, 1}});
    first.AddWatched("OutOfMoves");
    first.AddWatched("OutOfMoves");
    const AdCapsState saved = first.GetSerializableState();
    // The stamp is the start of the local day, not the 10:00 at which the state was saved.
    EXPECT_EQ(saved.Ts, Unix(Testing::LocalMidnight()));
    ASSERT_EQ(saved.Counters->size(), 1u);
    EXPECT_EQ((*saved.Counters)[0], AdWatchCounterState("OutOfMoves", 2));

    clock->Advance(13h); // 23:00 local, the same day (past midnight in UTC)
    EXPECT_EQ(Book({{"OutOfMoves", {0}, 3, 1}}, saved).GetAdsLeftUntilCap("OutOfMoves"), 1);
    // Exactly 00:00 already belongs to the next day, so the cap is back to 3 and not 3 - 2 = 1.
    clock->Advance(1h); // the next local day
    EXPECT_EQ(Book({{"OutOfMoves", {0}, 3, 1}}, saved).GetAdsLeftUntilCap("OutOfMoves"), 3);
}

TEST_F(AdCapsTest, ASavedDayThatIsNoDayRestoresNothingAndBadCountsReadAsZero) {
    const std::vector<AdCapsInfo> caps{{"OutOfMoves", {0}, 3, 1}};
    // 17,099,310,600 is in the year 2511: a date, but past the last one the game's clock holds (2262).
    for (const std::int64_t ts :
         {std::int64_t{0}, std::int64_t{-86'400}, std::int64_t{17'099'310'600}, std::int64_t{253'402'300'800},
          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(ts);
        // Had the saved count of 2 been accepted, 1 would be left. The int64 extremes must be
        // turned down without overflowing in a conversion to a finer unit.
        EXPECT_EQ(Book(caps, AdCapsState(ts, {{"OutOfMoves", 2}})).GetAdsLeftUntilCap("OutOfMoves"), 3);
    }
    // With a valid day the counts themselves are judged: the duplicate leaves 3 - 1 = 2, neither 3
    // - 2 nor 3 less the sum of both.
    const std::int64_t today = Unix(Testing::LocalMidnight());
    // A later duplicate replaces the earlier one; a negative count reads as none.
    EXPECT_EQ(Book(caps, AdCapsState(today, {{"OutOfMoves", 2}, {"OutOfMoves", 1}})).GetAdsLeftUntilCap("OutOfMoves"),
              2);
    // Subtracting -5 as it stands would give 8, more than the cap allows.
    EXPECT_EQ(Book(caps, AdCapsState(today, {{"OutOfMoves", -5}})).GetAdsLeftUntilCap("OutOfMoves"), 3);
}

} // namespace
} // namespace Corvella::Tillora
