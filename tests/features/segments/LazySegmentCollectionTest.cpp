// The registered segments, the snapshot and when it is rebuilt, on a manual clock.

#include "SegmentTestSupport.h"

#include "features/segments/LazySegmentCollection.h"
#include "features/segments/SegmentExpressionContext.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>

namespace Corvella::Segments {
namespace {

using namespace std::chrono_literals;

// A segment whose answer the test sets, counting its evaluations.
class SwitchSegment final : public Segment {
public:
    SwitchSegment(std::int32_t id, std::int32_t priority, bool value)
        : Segment(id, "Switch", priority), value(std::make_shared<bool>(value)) {}
    bool Evaluate(const ISegmentExpressionContext&) const override {
        ++evaluations;
        return *value;
    }
    // Kept behind a pointer so that a test can flip the answer after the segment has been
    // registered.
    std::shared_ptr<bool> value;
    // Mutable because Evaluate is const.
    mutable int evaluations = 0;
};

// A segment that asks the collection's context for another segment (itself, in the recursion test).
class ReferringSegment final : public Segment {
public:
    ReferringSegment(std::int32_t id, std::int32_t target)
        : Segment(id, "Ref", 0), target(std::make_shared<std::int32_t>(target)) {}
    // The cast to a reference throws std::bad_cast for another kind of context, so this segment
    // works only where a SegmentExpressionContext is handed in, as the collection does.
    bool Evaluate(const ISegmentExpressionContext& context) const override {
        return dynamic_cast<const SegmentExpressionContext&>(context).EvaluateSegment(*target);
    }
    // Redirecting the target later lets a test break a loop without registering a new segment.
    std::shared_ptr<std::int32_t> target;
};

class LazySegmentCollectionTest : public ::testing::Test {
protected:
    // Must be declared before segments_, whose initializer uses it.
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(Testing::TestNow());
    LazySegmentCollection segments_{clock_};
};

// Contains on the collection asks whether an id is registered, while Contains on the query asks
// whether the player is a member. The None segment passes the first and fails the second.
TEST_F(LazySegmentCollectionTest, ANewCollectionHoldsTheBuiltInsAndItsPlayerIsInAllOnly) {
    EXPECT_EQ(segments_.Count(), 2);
    const auto query = segments_.Query();
    EXPECT_TRUE(query->Contains(Segment::AllId));
    EXPECT_FALSE(query->Contains(Segment::NoneId));
    EXPECT_TRUE(segments_.Contains(Segment::NoneId));
}

TEST_F(LazySegmentCollectionTest, RegistrationErrorsLeaveTheCollectionUnchanged) {
    try {
        segments_.Add(Segment::FromValue(500, "", 0, true));
        FAIL() << "expected ArgumentException";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "segment");
        EXPECT_EQ(error.BareMessage(), "Standard segments 0 and 500 are implicitly added to the collection.");
    }
    // Id 0 is refused just like 500.
    EXPECT_THROW(segments_.Add(Segment::FromValue(0, "", 0, true)), ArgumentException);
    EXPECT_THROW(segments_.Add(nullptr), ArgumentNullException);
    segments_.Add(Segment::FromValue(12, "", 0, true));
    // The second 12 differs in priority and is still refused, so the id alone makes a duplicate.
    EXPECT_THROW(segments_.Add(Segment::FromValue(12, "", 1, true)), ArgumentException);
    EXPECT_EQ(segments_.Count(), 3);
    // Removing a built-in is refused with false, the same answer as for the unknown id 99, and not
    // with an exception.
    EXPECT_FALSE(segments_.Remove(0));
    EXPECT_FALSE(segments_.Remove(500));
    EXPECT_FALSE(segments_.Remove(99));
    EXPECT_TRUE(segments_.Remove(12));
    EXPECT_EQ(segments_.Count(), 2);
}

TEST_F(LazySegmentCollectionTest, SameMembersKeepTheSnapshotObjectAndAChangedAnswerMakesANewOne) {
    auto flag = std::make_shared<SwitchSegment>(7, 0, false);
    segments_.Add(flag);
    const auto first = segments_.Query();
    // Forces a rebuild, which finds the same members. The old object is then handed out again, so
    // callers can detect a change by comparing pointers.
    segments_.Invalidate();
    EXPECT_EQ(segments_.Query(), first);
    *flag->value = true;
    // Flipping the answer notifies nobody. Without this call the query would fall within the
    // interval and return the old snapshot.
    segments_.Invalidate();
    const auto second = segments_.Query();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->Contains(7));
    // A snapshot already handed out does not change when a newer one is built.
    EXPECT_FALSE(first->Contains(7));
}

TEST_F(LazySegmentCollectionTest, AReplacedSegmentWithTheSameIdButANewPriorityGivesANewSnapshot) {
    segments_.Add(Segment::FromValue(7, "", 1, true));
    const auto before = segments_.Query();
    // Ids alone would look unchanged after this swap. The new priority, 9 instead of 1, has to
    // count as a difference too, or holders would keep the old ranking.
    segments_.Remove(7);
    segments_.Add(Segment::FromValue(7, "", 9, true));
    const auto after = segments_.Query();
    ASSERT_NE(after, before);
    EXPECT_EQ(after->Find(7)->Priority(), 9);
    EXPECT_EQ(after->AsSpan().front()->Id(), 7);
}

TEST_F(LazySegmentCollectionTest, QueriesWithinTheIntervalEvaluateOnceAndInvalidateForcesARebuild) {
    auto flag = std::make_shared<SwitchSegment>(7, 0, true);
    segments_.Add(flag);
    segments_.Query();
    EXPECT_EQ(flag->evaluations, 1);
    // The default interval is one second and must be exceeded: at 500 ms and at exactly 1000 ms
    // the snapshot is reused, and at 1001 ms it is rebuilt.
    clock_->Advance(500ms);
    segments_.Query();
    clock_->Advance(500ms);
    segments_.Query();
    EXPECT_EQ(flag->evaluations, 1);
    clock_->Advance(1ms);
    segments_.Query();
    EXPECT_EQ(flag->evaluations, 2);
    // No time passes before the next query, so the third evaluation comes from the invalidation
    // alone.
    segments_.Invalidate();
    segments_.Query();
    EXPECT_EQ(flag->evaluations, 3);
}

TEST(LazySegmentCollectionIntervalTest, AnIntervalBelowOneRebuildsOnlyWhenStale) {
    auto clock = std::make_shared<ManualClock>();
    // An interval of 0 turns off rebuilding by time, so an hour later there is still one
    // evaluation. The first query builds because no snapshot exists yet.
    LazySegmentCollection segments(clock, 0);
    auto flag = std::make_shared<SwitchSegment>(7, 0, true);
    segments.Add(flag);
    segments.Query();
    clock->Advance(1h);
    segments.Query();
    EXPECT_EQ(flag->evaluations, 1);
}

TEST_F(LazySegmentCollectionTest, TheIntervalHoldsAcrossTheTickCounterWrap) {
    // Move the millisecond ticks just before 2^32 so that the next readings wrap.
    clock_->Advance(std::chrono::milliseconds{(std::int64_t{1} << 32) - 300});
    auto flag = std::make_shared<SwitchSegment>(7, 0, true);
    segments_.Add(flag);
    segments_.Query();
    // The ticks go from 2^32 - 300 to 300 here. Their difference modulo 2^32 is 600, which is
    // within the interval; a plain signed comparison would see time running backwards. Another 401
    // ms makes 1001 and triggers the rebuild.
    clock_->Advance(600ms);
    segments_.Query();
    EXPECT_EQ(flag->evaluations, 1);
    clock_->Advance(401ms);
    segments_.Query();
    EXPECT_EQ(flag->evaluations, 2);
}

TEST_F(LazySegmentCollectionTest, AnExpiringSegmentDropsOutAtTheFirstRebuildAfterItsEnd) {
    // The end lies at 1500 ms. The query at 1001 ms rebuilds and still finds the segment valid. At
    // 1500 ms it has expired, but only 499 ms have passed since that rebuild. At 2002 ms the gap
    // is 1001 ms, so the rebuild drops it.
    segments_.Add(Segment::FromExpirationTime(30, "", 0, clock_->UtcNow() + 1500ms));
    EXPECT_TRUE(segments_.Query()->Contains(30));
    clock_->Advance(1001ms);
    EXPECT_TRUE(segments_.Query()->Contains(30));
    clock_->Advance(499ms);
    // Within the interval of the last rebuild: still the old snapshot.
    EXPECT_TRUE(segments_.Query()->Contains(30));
    clock_->Advance(502ms);
    EXPECT_FALSE(segments_.Query()->Contains(30));
}

TEST_F(LazySegmentCollectionTest, MembersRankByPriorityThenIdDescending) {
    segments_.Add(Segment::FromValue(12, "", 5, true));
    segments_.Add(Segment::FromValue(7, "", 5, true));
    segments_.Add(Segment::FromValue(3, "", 9, false));
    // The cast gives access to the text form of the concrete query type.
    const auto query = std::dynamic_pointer_cast<const DefaultSegmentQuery>(segments_.Query());
    ASSERT_NE(query, nullptr);
    // Segment 3 has the highest priority but answers false, so it is absent. 12 and 7 tie at
    // priority 5 and the larger id goes first.
    EXPECT_EQ(query->ToString(), "[12, 7, 0]");
    std::shared_ptr<const Segment> member;
    EXPECT_TRUE(query->Contains(12, member));
    EXPECT_EQ(member->Id(), 12);
    // A miss also resets member, which still points to segment 12 from the lookup before.
    EXPECT_FALSE(query->Contains(3, member));
    EXPECT_EQ(member, nullptr);
}

TEST_F(LazySegmentCollectionTest, ClearLeavesTheBuiltInsAndMarksTheSnapshotStale) {
    segments_.Add(Segment::FromValue(12, "", 5, true));
    EXPECT_TRUE(segments_.Query()->Contains(12));
    segments_.Clear();
    EXPECT_EQ(segments_.Count(), 2);
    // The clock has not moved, so the old snapshot would still be current by time. Its replacement
    // shows that Clear marks it stale.
    EXPECT_FALSE(segments_.Query()->Contains(12));
    EXPECT_TRUE(segments_.Query()->Contains(0));
}

TEST_F(LazySegmentCollectionTest, WhitelistForcesIdsInAndBlacklistForcesThemOut) {
    segments_.Add(Segment::FromValue(12, "", 5, false));
    segments_.Add(Segment::FromValue(13, "", 5, true));
    segments_.Whitelist().Add(12);
    // Id 77 is not registered, yet it becomes a member with priority 0. Id 12 is registered with a
    // false answer and keeps its own priority of 5.
    segments_.Whitelist().Add(77);
    segments_.Blacklist().Add(13);
    const auto query = segments_.Query();
    EXPECT_TRUE(query->Contains(12));
    EXPECT_EQ(query->Find(12)->Priority(), 5);
    EXPECT_TRUE(query->Contains(77));
    EXPECT_EQ(query->Find(77)->Priority(), 0);
    EXPECT_FALSE(query->Contains(13));
    // Editing the list is enough to make the next query rebuild; neither Invalidate nor a clock
    // step is needed.
    segments_.Blacklist().Remove(13);
    EXPECT_TRUE(segments_.Query()->Contains(13));
    // Clear empties the whitelist as well, which is why 77 is gone afterwards.
    segments_.Clear();
    segments_.Add(Segment::FromValue(13, "", 5, true));
    EXPECT_FALSE(segments_.Query()->Contains(77));
}

TEST_F(LazySegmentCollectionTest, ASegmentThatRefersToItselfStopsTheRebuildAndKeepsTheOldSnapshot) {
    segments_.Add(Segment::FromValue(5, "", 0, true));
    // This snapshot has to exist before the looping segment is added, since it is what later
    // queries fall back on.
    const auto before = segments_.Query();
    // Evaluating 40 asks the context for 40 again. Adding it also marks the snapshot stale, so the
    // next query rebuilds at once and fails.
    segments_.Add(std::make_shared<ReferringSegment>(40, 40));
    try {
        segments_.Query();
        FAIL() << "expected InvalidOperationException";
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Recursion while evaluating segment 40.");
        // The exception that reaches the caller wraps another one instead of being the first one
        // thrown.
        EXPECT_NE(error.InnerException(), nullptr);
    }
    // The stale flag went with the failed rebuild: within the interval the old snapshot is handed out.
    EXPECT_EQ(segments_.Query(), before);
}

TEST_F(LazySegmentCollectionTest, ASegmentMayReferToAnother) {
    segments_.Add(Segment::FromValue(5, "", 0, true));
    segments_.Add(std::make_shared<ReferringSegment>(41, 5));
    // Id 500 is the built-in None, so 42 inherits a false answer, while 41 takes the true answer
    // of 5.
    segments_.Add(std::make_shared<ReferringSegment>(42, 500));
    const auto query = segments_.Query();
    EXPECT_TRUE(query->Contains(41));
    EXPECT_FALSE(query->Contains(42));
}

TEST(LazySegmentCollectionFirstRebuildTest, AFirstRebuildThatFailedIsTriedAgainRatherThanHandingOutNothing) {
    auto clock = std::make_shared<ManualClock>();
    LazySegmentCollection segments(clock);
    segments.Add(Segment::FromValue(5, "", 0, true));
    const auto looping = std::make_shared<ReferringSegment>(40, 40);
    segments.Add(looping);
    EXPECT_THROW(segments.Query(), InvalidOperationException);
    // Nothing marks the collection stale and the interval has not passed.
    *looping->target = 5;
    // The target is now 5, so the loop is gone. No snapshot was ever stored, and that alone must
    // cause another attempt; otherwise the query would return null.
    const auto query = segments.Query();
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(query->Contains(40));
}

TEST(LazySegmentCollectionConstructionTest, AClockIsRequired) {
    EXPECT_THROW(LazySegmentCollection(nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Segments

namespace Corvella::Segments {
namespace {

TEST(DefaultSegmentQueryTest, LooksUpEveryMemberAndNoOtherIdAcrossTheWholeRange) {
    // The extremes of the 32-bit range and a large power of two sit next to small ids, to catch
    // overflow or collisions in the lookup.
    std::vector<std::int32_t> ids{std::numeric_limits<std::int32_t>::min(), -5, 0, 7, 12, 1 << 30,
                                  std::numeric_limits<std::int32_t>::max()};
    // Adds 286 ids, 1000 to 2995 in steps of 7, so with the seven above the query should count 293
    // members.
    for (std::int32_t id = 1000; id < 3000; id += 7) {
        ids.push_back(id);
    }
    std::vector<std::shared_ptr<const Segment>> members;
    for (const std::int32_t id : ids) {
        members.push_back(Segment::FromValue(id, "", 0, true));
    }
    // A second entry with an id already present is ignored.
    members.push_back(Segment::FromValue(7, "Twin", 0, true));
    // A null entry is skipped: it neither fails the construction nor adds to the count.
    members.push_back(nullptr);
    const DefaultSegmentQuery query(members);
    EXPECT_EQ(query.Count(), static_cast<std::int32_t>(ids.size()));
    const std::set<std::int32_t> memberIds(ids.begin(), ids.end());
    for (const std::int32_t id : ids) {
        ASSERT_NE(query.Find(id), nullptr) << id;
        EXPECT_EQ(query.Find(id)->Id(), id);
        std::shared_ptr<const Segment> segment;
        EXPECT_TRUE(query.Contains(id, segment)) << id;
        // Both lookups must lead to the same object, not merely to equal ids.
        EXPECT_EQ(segment.get(), query.Find(id)) << id;
    }
    // The name shows that the first entry won over Twin. An empty name is replaced by Segment_ and
    // the id.
    EXPECT_EQ(query.Find(7)->Name(), "Segment_7");
    // The scan crosses members and the gaps between them, so a lookup that stops at a neighbouring
    // id would be noticed.
    for (std::int32_t id = -20; id < 3100; ++id) {
        EXPECT_EQ(query.Contains(id), memberIds.contains(id)) << id;
    }
    const DefaultSegmentQuery empty;
    EXPECT_FALSE(empty.Contains(0));
    EXPECT_TRUE(empty.AsSpan().empty());
    EXPECT_EQ(empty.ToString(), "[]");
}

} // namespace
} // namespace Corvella::Segments
