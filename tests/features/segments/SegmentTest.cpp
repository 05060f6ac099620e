// The segment model: built-in segments, constant and expiring kinds, naming, ranking and equality.

#include "SegmentTestSupport.h"

#include "features/segments/Segment.h"
#include "features/segments/SegmentExpression.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvella::Segments {
namespace {

using namespace std::chrono_literals;
using Testing::FixedContext;
using Testing::TestNow;

// The two built-in segments have fixed ids, 0 and 500.
TEST(SegmentTest, AllHoldsEveryPlayerAndNoneNobodyBothRankingLowest) {
    const FixedContext context;
    EXPECT_TRUE(Segment::All()->Evaluate(context));
    EXPECT_FALSE(Segment::None()->Evaluate(context));
    EXPECT_EQ(Segment::All()->Id(), 0);
    EXPECT_EQ(Segment::None()->Id(), 500);
    EXPECT_EQ(Segment::All()->Name(), "All");
    EXPECT_EQ(Segment::None()->Name(), "None");

    // One above the smallest possible priority. None has id 500 against 1 here, so on equal
    // priorities it would rank higher; it can rank lower only if its own priority is the smallest
    // value itself.
    const auto lowest = Segment::FromValue(1, "", std::numeric_limits<std::int32_t>::min() + 1, true);
    EXPECT_LT(Segment::All()->CompareTo(lowest.get()), 0);
    EXPECT_LT(Segment::None()->CompareTo(lowest.get()), 0);
    // Equal priorities: the ids decide, so All ranks below None.
    EXPECT_LT(Segment::All()->CompareTo(Segment::None().get()), 0);
    // Compares pointers, so every call has to hand out the same instance.
    EXPECT_EQ(Segment::All(), Segment::All());
}

// The fallback name is built from the id with its sign, hence "Segment_-4". Constant and expiring
// segments share this rule, and a given name is left as it is.
TEST(SegmentTest, AnEmptyNameBecomesSegmentAndTheId) {
    const auto named = Segment::FromValue(7, "", 3, true);
    EXPECT_EQ(named->Name(), "Segment_7");
    EXPECT_EQ(named->ToString(), "Segment_7 (7), Priority=3");
    EXPECT_EQ(Segment::FromExpirationTime(-4, "", 0, TestNow())->Name(), "Segment_-4");
    EXPECT_EQ(Segment::FromValue(7, "Payers", 3, false)->ToString(), "Payers (7), Priority=3");
}

// One nanosecond before the end still counts and the end itself does not, so the comparison must
// keep the clock's full precision.
TEST(SegmentTest, AnExpiringSegmentHoldsStrictlyBeforeItsEnd) {
    const auto trial = Segment::FromExpirationTime(9, "Trial", 0, TestNow());
    EXPECT_TRUE(trial->Evaluate(FixedContext(TestNow() - 1ns)));
    EXPECT_FALSE(trial->Evaluate(FixedContext(TestNow())));
    EXPECT_FALSE(trial->Evaluate(FixedContext(TestNow() + 1s)));
}

TEST(SegmentTest, RankingComparesPriorityThenId) {
    const auto low = Segment::FromValue(50, "", 1, true);
    // Has the smaller id but the higher priority, which shows that the id matters only when
    // priorities are equal.
    const auto high = Segment::FromValue(2, "", 9, true);
    const auto sameRankHigherId = Segment::FromValue(60, "", 1, true);
    EXPECT_LT(low->CompareTo(high.get()), 0);
    EXPECT_GT(high->CompareTo(low.get()), 0);
    EXPECT_LT(low->CompareTo(sameRankHigherId.get()), 0);
    // Id and priority match, so the result is 0 even though the name and the constant answer
    // differ. This agrees with Equals.
    EXPECT_EQ(low->CompareTo(Segment::FromValue(50, "other", 1, false).get()), 0);
    EXPECT_EQ(low->CompareTo(nullptr), 1);
}

// Two segments that answer differently can still be equal, so equality must not be taken to mean
// the same membership.
TEST(SegmentTest, EqualityIsIdAndPriorityNotTheName) {
    const auto a = Segment::FromValue(12, "A", 5, true);
    EXPECT_TRUE(a->Equals(Segment::FromValue(12, "B", 5, false).get()));
    EXPECT_FALSE(a->Equals(Segment::FromValue(12, "A", 6, true).get()));
    EXPECT_FALSE(a->Equals(Segment::FromValue(13, "A", 5, true).get()));
    EXPECT_FALSE(a->Equals(nullptr));
    // The hash is the id alone. Segments with the same id and different priorities share a hash
    // though they are unequal, which hashing allows; equal ones always share it.
    EXPECT_EQ(a->GetHashCode(), 12);
}

TEST(SegmentExpressionTest, ConstantsAnswerTheirValue) {
    const FixedContext context;
    EXPECT_TRUE(SegmentExpression::True().Evaluate(context));
    EXPECT_FALSE(SegmentExpression::False().Evaluate(context));
    // ParseSegment reads the text "True" as a segment that holds everyone, so this printed form
    // can be parsed again.
    EXPECT_EQ(SegmentExpression::True().ToString(), "True");
    EXPECT_EQ(SegmentExpression::False().ToString(), "False");
}

} // namespace
} // namespace Corvella::Segments
