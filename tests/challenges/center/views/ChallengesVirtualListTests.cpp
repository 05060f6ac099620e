// The challenge list's pool over its records: a scroll frame moves rows between the ends and binds only the rows
// whose record changed; removals replace in place or take the record out, also for a row scrolled away.

#include "challenges/center/views/ChallengesVirtualList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Records 100, 101, … with the first `daily` of them daily.
std::vector<ChallengesDataItem> PooledListRecords(std::int32_t count, std::int32_t daily) {
    std::vector<ChallengesDataItem> records;
    for (std::int32_t i = 0; i < count; ++i) {
        ChallengesDataItem record;
        record.Id = 100 + i;
        record.IsDaily = i < daily;
        records.push_back(record);
    }
    return records;
}

ChallengesListValues PooledListValues() {
    ChallengesListValues values;
    values.ItemHeight = 200;
    values.Spacing = 10;
    values.TopOffset = 30;
    values.BottomOffset = 25;
    values.TopOffsetCompleted = 90;
    return values;
}

class ChallengesVirtualListTest : public ::testing::Test {
protected:
    void Build(std::int32_t count, std::int32_t daily, float viewport = 1000) {
        list = ChallengesVirtualList(ChallengesListLayout(PooledListValues()));
        list.SetRecords(PooledListRecords(count, daily), daily);
        list.BuildPool(viewport);
    }
    void Scroll(float y) {
        bound.clear();
        list.UpdateItems(y, [this](ChallengesPoolRow& row, ChallengesDataItem& record) {
            bound.push_back(std::to_string(row.Slot) + ":" + std::to_string(record.Id));
        });
    }
    // The ids the active rows show, in display order.
    std::vector<std::int32_t> Shown() const {
        std::vector<std::int32_t> ids;
        for (const ChallengesPoolRow& row : list.Pool()) {
            if (row.Active) {
                ids.push_back(row.Id);
            }
        }
        return ids;
    }

    ChallengesVirtualList list;
    std::vector<std::string> bound;
};

TEST_F(ChallengesVirtualListTest, TheFirstFrameBindsEveryRowOnceAndTheNextBindsNone) {
    Build(30, 3);
    Scroll(0);
    EXPECT_EQ(bound, (std::vector<std::string>{"0:100", "1:101", "2:102", "3:103", "4:104", "5:105"}));
    Scroll(0);
    EXPECT_TRUE(bound.empty());
    Scroll(100);
    EXPECT_TRUE(bound.empty()) << "less than a slot moves no row";
}

TEST_F(ChallengesVirtualListTest, ScrollingDownMovesTheTopRowsToTheEndAndBindsOnlyThem) {
    Build(30, 3);
    Scroll(0);
    // (y − p − h + s) / (h + s) = 2 at y 610.
    Scroll(610);
    EXPECT_EQ(list.StartIndex(), 2);
    EXPECT_EQ(bound, (std::vector<std::string>{"0:106", "1:107"}));
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{102, 103, 104, 105, 106, 107}));
    // Back up: the rows come back to the front.
    Scroll(0);
    EXPECT_EQ(list.StartIndex(), 0);
    EXPECT_EQ(bound, (std::vector<std::string>{"0:100", "1:101"}));
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{100, 101, 102, 103, 104, 105}));
}

TEST_F(ChallengesVirtualListTest, PastTheEndThePoolStopsOnTheLastRecords) {
    Build(8, 3);
    Scroll(50'000);
    EXPECT_EQ(list.StartIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{102, 103, 104, 105, 106, 107}));
}

TEST_F(ChallengesVirtualListTest, RowsPastTheLastRecordTurnInactive) {
    Build(2, 2);
    Scroll(0);
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{100, 101}));
    EXPECT_EQ(list.Pool().size(), 6u);
}

TEST_F(ChallengesVirtualListTest, RowsArePlacedBySlotAndGeneralRowsBelowTheDailyOnes) {
    Build(5, 2);
    Scroll(0);
    const auto& pool = list.Pool();
    EXPECT_FLOAT_EQ(pool[0].Y, -30);
    EXPECT_FLOAT_EQ(pool[1].Y, -240);
    EXPECT_FLOAT_EQ(pool[2].Y, -475) << "a general row sits lower by the bottom offset";
    // Without daily rows the completed top offset places them.
    Build(5, 0);
    Scroll(0);
    EXPECT_FLOAT_EQ(list.Pool()[2].Y, -510);
}

TEST_F(ChallengesVirtualListTest, RemovalsReplaceInPlaceOrTakeTheRecordOut) {
    struct Case {
        const char* name;
        float scrolled;
        std::int32_t removed;
        bool replace;
        ChallengesVirtualList::Removal result;
        std::vector<std::int32_t> records;
    };
    const std::vector<Case> table = {
        {"a middle row", 0, 102, false, ChallengesVirtualList::Removal::Removed, {100, 101, 103, 104, 105, 106, 107}},
        {"the last daily row",
         0,
         102,
         true,
         ChallengesVirtualList::Removal::Replaced,
         {100, 101, 900, 103, 104, 105, 106, 107}},
        {"a row scrolled away",
         610,
         100,
         false,
         ChallengesVirtualList::Removal::Removed,
         {101, 102, 103, 104, 105, 106, 107}},
        {"a row scrolled away, replaced",
         610,
         100,
         true,
         ChallengesVirtualList::Removal::Replaced,
         {900, 101, 102, 103, 104, 105, 106, 107}},
        {"an unknown id",
         0,
         555,
         false,
         ChallengesVirtualList::Removal::None,
         {100, 101, 102, 103, 104, 105, 106, 107}},
    };
    for (const Case& c : table) {
        Build(8, 3);
        Scroll(c.scrolled);
        const bool wasShown = list.FindRow(c.removed) != nullptr;
        std::optional<ChallengesDataItem> replacement;
        if (c.replace) {
            replacement = ChallengesDataItem{};
            replacement->Id = 900;
            replacement->IsDaily = true;
        }
        EXPECT_EQ(list.RemoveItemByID(c.removed, replacement), c.result) << c.name;
        std::vector<std::int32_t> ids;
        for (const auto& record : list.Records()) {
            ids.push_back(record.Id);
        }
        EXPECT_EQ(ids, c.records) << c.name;
        EXPECT_EQ(list.FindRow(c.removed), nullptr) << c.name;
        if (c.replace && wasShown) {
            EXPECT_NE(list.FindRow(900), nullptr) << c.name << ": the row shows its replacement at once";
        }
        // The next frame shows the list as it now is, every record once.
        Scroll(c.scrolled);
        std::vector<std::int32_t> shown = Shown();
        const auto start = static_cast<std::size_t>(list.StartIndex());
        std::vector<std::int32_t> expected(c.records.begin() + static_cast<std::ptrdiff_t>(start),
                                           c.records.begin() +
                                               static_cast<std::ptrdiff_t>(std::min(c.records.size(), start + 6)));
        EXPECT_EQ(shown, expected) << c.name;
    }
}

// The rows below a removed one keep their records, one place up: the next frame binds only the emptied row, which
// went to the end of the pool and takes the record that comes into view there.
TEST_F(ChallengesVirtualListTest, RemovingAShownRowRebindsOnlyTheRowThatTakesTheNextRecord) {
    Build(8, 3);
    Scroll(0);
    ASSERT_EQ(Shown(), (std::vector<std::int32_t>{100, 101, 102, 103, 104, 105}));
    ASSERT_EQ(list.RemoveItemByID(102, std::nullopt), ChallengesVirtualList::Removal::Removed);
    Scroll(0);
    EXPECT_EQ(bound, std::vector<std::string>{"2:106"});
    EXPECT_EQ(Shown(), (std::vector<std::int32_t>{100, 101, 103, 104, 105, 106}));
    // 103, a general row, a slot higher than its −685.
    EXPECT_FLOAT_EQ(list.Pool()[2].Y, -475);
}

} // namespace
} // namespace Corvella::Tillora
