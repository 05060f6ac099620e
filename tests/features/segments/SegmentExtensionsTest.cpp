// Gate tests of segment-id lists against a query, and the choice of segment-tagged items.

#include "SegmentTestSupport.h"

#include "features/segments/SegmentExpression.h"
#include "features/segments/SegmentExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Corvella::Segments {
namespace {

using Testing::Item;
using Testing::QueryOf;

// Stands for a null segment in the expectations, so it must not be used as the id of a member in
// the table.
constexpr std::int32_t NoSegment = -1;

struct GateCase {
    std::vector<std::int32_t> ids;
    LogicGate gate;
    bool expected;
    // The id of the reported segment, or NoSegment.
    std::int32_t top;
};

// Lets tests form gate numbers that have no name, such as 7 and -1.
LogicGate Gate(std::int32_t value) {
    return static_cast<LogicGate>(value);
}

TEST(SegmentGateTest, TruthTableWithTheReportedSegment) {
    // Members 1 (priority 1), 2 (priority 5) and 3 (priority 3).
    const auto query = QueryOf({{1, 1}, {2, 5}, {3, 3}});
    using enum LogicGate;
    // The reported segment is the listed member with the highest rank: {1, 2, 3} under And reports
    // 2, whose priority 5 beats 3 and 1. Nand and Nor report a segment when they fail, naming the
    // member that counts against them. Xor is true with one member and false with none or two, and
    // Xnor is its opposite.
    const GateCase cases[] = {
        // Empty list.
        {{}, And, true, NoSegment},
        {{}, Or, false, NoSegment},
        {{}, Xor, false, NoSegment},
        {{}, Nand, false, NoSegment},
        {{}, Nor, true, NoSegment},
        {{}, Xnor, true, NoSegment},
        {{}, Nop, false, NoSegment},
        // Every id a member.
        {{1, 2, 3}, And, true, 2},
        {{1, 3}, Or, true, 3},
        {{1, 2}, Xor, false, NoSegment},
        {{1, 2}, Nand, false, 2},
        {{1, 2}, Nor, false, 2},
        {{1, 2}, Xnor, true, NoSegment},
        // Exactly one member.
        {{9, 1}, And, false, NoSegment},
        {{9, 1}, Or, true, 1},
        {{9, 1}, Xor, true, 1},
        {{9, 1}, Nand, true, NoSegment},
        {{9, 1}, Nor, false, 1},
        {{9, 1}, Xnor, false, 1},
        // No member.
        {{8, 9}, And, false, NoSegment},
        {{8, 9}, Or, false, NoSegment},
        {{8, 9}, Xor, false, NoSegment},
        {{8, 9}, Nand, true, NoSegment},
        {{8, 9}, Nor, true, NoSegment},
        {{8, 9}, Xnor, true, NoSegment},
        // Numbers outside the gates behave like Nop.
        {{1}, Gate(7), false, NoSegment},
        {{}, Gate(-1), false, NoSegment},
    };
    for (const auto& c : cases) {
        const auto label = ::testing::PrintToString(c.ids) + " gate " + std::to_string(static_cast<int>(c.gate));
        // Starts as a real segment, not null, so a call that forgets to clear it when there is
        // nothing to report fails the check below.
        const Segment* top = Segment::All().get();
        EXPECT_EQ(SegmentExtensions::Contains(*query, c.ids, c.gate, top), c.expected) << label;
        EXPECT_EQ(top == nullptr ? NoSegment : top->Id(), c.top) << label;
        // The overload without a reported segment must give the same answer.
        EXPECT_EQ(SegmentExtensions::Contains(*query, c.ids, c.gate), c.expected) << label;
        // Whatever a negated gate reports, a true answer under it never carries a segment.
        if (c.expected && (c.gate == Nand || c.gate == Nor || c.gate == Xnor)) {
            EXPECT_EQ(top, nullptr) << label;
        }
    }
}

TEST(SegmentGateTest, CanEvaluateToTrueMatchesTheEmptyListAndIsTrueOtherwiseButForNop) {
    const auto nobody = QueryOf({});
    // Runs one step past each end of the gate numbers 0 to 6.
    for (std::int32_t gate = -1; gate <= 7; ++gate) {
        const bool emptyAnswer = gate >= 0 && gate <= 6 && SegmentExtensions::Contains(*nobody, {}, Gate(gate));
        // For an empty list the answer is settled, so a gate from 0 to 6 must agree with Contains.
        // Numbers outside that range are expected to give true, even though Contains answers false
        // for them.
        const bool expectedEmpty = gate < 0 || gate > 6 ? true : emptyAnswer;
        EXPECT_EQ(SegmentExpression::CanEvaluateToTrue({}, Gate(gate)), expectedEmpty) << gate;
        const std::vector<std::int32_t> ids{4};
        // With an id in the list, membership could go either way, so only gate 0 can be ruled out
        // in advance.
        EXPECT_EQ(SegmentExpression::CanEvaluateToTrue(ids, Gate(gate)), gate != 0) << gate;
    }
}

TEST(SegmentGateTest, ContainsAnyReportsTheHighestRankedMemberAmongEqualPriorities) {
    const auto query = QueryOf({{4, 2}, {9, 2}, {6, 1}});
    // Id 6 comes first in the list but has the lower priority. 4 and 9 tie at 2, and the larger id
    // is reported, so list order plays no part.
    const std::vector<std::int32_t> ids{6, 4, 9};
    const Segment* top = nullptr;
    ASSERT_TRUE(SegmentExtensions::ContainsAny(*query, ids, top));
    EXPECT_EQ(top->Id(), 9);
}

// --- filtering ---

using ItemPtr = std::shared_ptr<const Item>;

ItemPtr MakeItem(std::int32_t id, LogicGate gate, std::vector<std::int32_t> ids) {
    return std::make_shared<const Item>(id, gate, std::move(ids));
}

std::vector<std::int32_t> IdsOf(const std::vector<ItemPtr>& items) {
    std::vector<std::int32_t> ids;
    for (const auto& item : items) {
        ids.push_back(item->id);
    }
    return ids;
}

TEST(SegmentFilterTest, FilterOnePicksTheItemMatchedThroughTheHigherPriorityInAnyOrder) {
    const auto query = QueryOf({{5, 5}, {9, 9}});
    const std::vector<ItemPtr> forward{MakeItem(1, LogicGate::Or, {5}), MakeItem(2, LogicGate::Or, {9})};
    const std::vector<ItemPtr> backward{forward[1], forward[0]};
    // FilterOne yields something pointer-like that is null when nothing matches, so this
    // dereference relies on a match. Both items match; the one reached through segment 9 wins by
    // priority 9 over 5, and the reversed list shows that position does not matter.
    EXPECT_EQ((*SegmentExtensions::FilterOne(forward, *query))->id, 2);
    EXPECT_EQ((*SegmentExtensions::FilterOne(backward, *query))->id, 2);
}

TEST(SegmentFilterTest, TiesFallBackToTheItemsOwnOrderAndAmongCompleteTiesTheFirstWins) {
    const auto query = QueryOf({{5, 5}});
    const std::vector<ItemPtr> sameSegment{MakeItem(8, LogicGate::Or, {5}), MakeItem(3, LogicGate::Or, {5})};
    // Both items match through the same segment, so their own order decides and 3 comes before 8
    // although it is listed later.
    EXPECT_EQ((*SegmentExtensions::FilterOne(sameSegment, *query))->id, 3);

    const std::vector<ItemPtr> twins{MakeItem(4, LogicGate::Or, {5}), MakeItem(4, LogicGate::Or, {5})};
    // The twins have equal content but are separate objects. Comparing the pointers shows that the
    // first one was chosen.
    EXPECT_EQ(*SegmentExtensions::FilterOne(twins, *query), twins[0]);
}

TEST(SegmentFilterTest, AnItemWithoutSegmentsMatchesEveryoneButSortsAfterSegmentMatches) {
    // The priority of -100 shows that even a very low segment match sorts ahead of a match without
    // a segment.
    const auto query = QueryOf({{5, -100}});
    const std::vector<ItemPtr> items{MakeItem(1, LogicGate::And, {}), MakeItem(7, LogicGate::Or, {5}),
                                     MakeItem(2, LogicGate::Nor, {42}), MakeItem(3, LogicGate::Or, {42})};
    // Item 2 matches through Nor without a segment; item 3 does not match.
    EXPECT_EQ(IdsOf(SegmentExtensions::FilterMany(items, *query)), (std::vector<std::int32_t>{7, 1, 2}));
    EXPECT_EQ((*SegmentExtensions::FilterOne(items, *query))->id, 7);
    // The unordered form drops item 3 as well but keeps the input order: 1, 7, 2.
    EXPECT_EQ(IdsOf(SegmentExtensions::FilterManyUnordered(items, *query)), (std::vector<std::int32_t>{1, 7, 2}));
}

TEST(SegmentFilterTest, NopAndUnknownGatesNeverMatch) {
    const auto query = QueryOf({{5, 5}});
    // Segment 5 is a member, so only the gate can keep the first two items out.
    const std::vector<ItemPtr> items{MakeItem(1, LogicGate::Nop, {5}), MakeItem(2, Gate(9), {5}),
                                     MakeItem(3, LogicGate::Nop, {})};
    EXPECT_EQ(SegmentExtensions::FilterOne(items, *query), nullptr);
    EXPECT_TRUE(SegmentExtensions::FilterMany(items, *query).empty());
    EXPECT_TRUE(SegmentExtensions::FilterManyUnordered(items, *query).empty());
}

TEST(SegmentFilterTest, FilterManyOrdersBySegmentRankThenOwnOrderAndHonoursTheFilter) {
    // 5 and 6 tie at priority 5, so the ranking is 9, then 6, then 5.
    const auto query = QueryOf({{5, 5}, {9, 9}, {6, 5}});
    const std::vector<ItemPtr> items{MakeItem(10, LogicGate::Or, {5}), MakeItem(11, LogicGate::Or, {9}),
                                     MakeItem(12, LogicGate::Or, {6}), MakeItem(13, LogicGate::Or, {5}),
                                     MakeItem(14, LogicGate::Or, {9})};
    // Segment 9 brings 11 and 14, segment 6 brings 12, and segment 5 brings 10 and 13; within a
    // segment the items' own order applies.
    EXPECT_EQ(IdsOf(SegmentExtensions::FilterMany(items, *query)), (std::vector<std::int32_t>{11, 14, 12, 10, 13}));
    const SegmentExtensions::Filter<ItemPtr> even = [](const ItemPtr& item) { return item->id % 2 == 0; };
    EXPECT_EQ(IdsOf(SegmentExtensions::FilterMany(items, *query, even)), (std::vector<std::int32_t>{14, 12, 10}));
    // Item 11 would win without the filter. The filter removes it before the choice is made, which
    // leaves 14.
    EXPECT_EQ((*SegmentExtensions::FilterOne(items, *query, even))->id, 14);
}

// Items held by value are copied and moved while they are sorted: each must keep the segment it matched
// through, and two equal values are one item occurring twice.
TEST(SegmentFilterTest, FilterManyOverValuesOrdersBySegmentRankAndRefusesAnEqualValueTwice) {
    const auto query = QueryOf({{5, 5}, {9, 9}, {6, 5}});
    const std::vector<Item> items{Item(10, LogicGate::Or, {5}), Item(11, LogicGate::Or, {9}),
                                  Item(12, LogicGate::Or, {6}), Item(13, LogicGate::Or, {5}),
                                  Item(14, LogicGate::Or, {9}), Item(1, LogicGate::And, {})};
    std::vector<std::int32_t> ids;
    for (const Item& item : SegmentExtensions::FilterMany(items, *query)) {
        ids.push_back(item.id);
    }
    // Item 1 has an empty And list and so matches without a segment, which puts it last despite
    // its smallest id.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11, 14, 12, 10, 13, 1}));

    // Equality covers more than the id: two items with id 3 but different segment lists are
    // distinct and both accepted.
    const struct {
        const char* what;
        std::vector<Item> items;
        bool refused;
    } cases[] = {
        {"an equal value twice", {Item(3, LogicGate::Or, {5}), Item(3, LogicGate::Or, {5})}, true},
        {"one id over other segments", {Item(3, LogicGate::Or, {5}), Item(3, LogicGate::Or, {9})}, false},
    };
    for (const auto& c : cases) {
        if (c.refused) {
            EXPECT_THROW(SegmentExtensions::FilterMany(c.items, *query), ArgumentException) << c.what;
        } else {
            EXPECT_NO_THROW(SegmentExtensions::FilterMany(c.items, *query)) << c.what;
        }
    }
}

TEST(SegmentFilterTest, FilterManyRefusesAnItemThatOccursTwice) {
    const auto query = QueryOf({{5, 5}});
    const auto item = MakeItem(1, LogicGate::Or, {5});
    // The same pointer is stored twice. The ordered filter throws on it, while the unordered one
    // makes no such check and returns both entries.
    const std::vector<ItemPtr> items{item, item};
    EXPECT_THROW(SegmentExtensions::FilterMany(items, *query), ArgumentException);
    EXPECT_EQ(SegmentExtensions::FilterManyUnordered(items, *query).size(), 2u);
}

} // namespace
} // namespace Corvella::Segments
