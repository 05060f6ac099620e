/*
 * Drives a list that shows many equal rows with few instances, vertically in the main fixture and
 * horizontally in one test at the end. Generate sizes the content for the full row count, binds
 * only the rows in view and lets the layout group's padding fill the space of the hidden ones.
 * Scrolling shifts that range, and the tests compare indices, padding, instance identity and
 * laid-out positions. In the main fixture, rows 90 high and 10 apart under a padding of 20 put the
 * top of row i at 20 + 100 * i.
 */
#include "ui/widgets/lists/PooledScroller.h"

#include "platform/ui/LayoutUtility.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Engine::GameObject;
using Engine::UI::RectTransform;
using ::testing::ElementsAre;

// A 300 x 250 viewport over a list of rows 90 high, 10 apart, with the designer's padding 20 / 30.
class PooledListTest : public Effects::Testing::EffectTest {
protected:
    static constexpr float Row = 90;
    static constexpr float Gap = 10;
    static constexpr float View = 250;

    PooledListTest() {
        viewport = Rect("viewport", nullptr, {0, 0}, {300, View});
        scroll = viewport->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
        scroll->SetHorizontal(false);
        content = Rect("content", viewport->GetGameObject(), {0, 0}, {300, 0}, {0.5f, 1}, {0.5f, 1});
        scroll->SetContent(content);
        list = content->GetGameObject()->AddComponent<PooledVerticalScroller>();
        list->scrollRect.Reset(scroll);
        list->SetSpacing(Gap);
        list->SetChildForceExpandHeight(false);
        list->SetChildForceExpandWidth(false);
        list->SetPadding({0, 0, 20, 30});
        // One instance more than the three rows in view at the top of the list.
        list->cacheSize = 4;
        row = GameObject::CreateTemplate("row");
        row->AddComponent<RectTransform>()->SetSizeDelta({300, Row});
    }

    void Generate(std::int32_t count) {
        list->Generate(*row, count, [this](std::int32_t index, GameObject& go) {
            // The name tells which row an instance shows now, while `bound` keeps the order of the
            // binds.
            go.SetName("row " + std::to_string(index));
            bound.push_back(index);
        });
    }
    // Scrolls the content so that its top is `y` above the viewport's top, as a drag would.
    void ScrollTo(float y) { scroll->SetVerticalNormalizedPosition(1 - y / (list->ContentSize() - View)); }
    float ScrolledBy() const { return content->AnchoredPosition().y; }

    // The active rows after a layout pass: name and top edge measured from the content's top.
    std::vector<std::pair<std::string, float>> Rows() {
        // Row positions are up to date only after a layout pass, so one is forced before they are
        // read.
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        std::vector<std::pair<std::string, float>> rows;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            auto* child = dynamic_cast<RectTransform*>(content->GetChild(i));
            // Free pool instances remain children of the content but are inactive, so they must be
            // skipped.
            if (child->GetGameObject()->ActiveSelf()) {
                // The anchored position refers to the pivot and counts upwards, so the sign is
                // turned and the part above the pivot taken off. A row 90 high with its pivot in
                // the middle and y = -65 has its top at 65 - 45 = 20.
                const float top = -child->AnchoredPosition().y - child->Size().y * (1 - child->Pivot().y);
                rows.emplace_back(child->GetGameObject()->Name(), top);
            }
        }
        return rows;
    }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    PooledVerticalScroller* list = nullptr;
    GameObject* row = nullptr;
    std::vector<std::int32_t> bound;
};

TEST_F(PooledListTest, ContentSizeVisibleRangeAndPaddingStandInForTheHiddenRows) {
    Generate(100);
    // The sum is 9000 + 990 + 50 = 10040; there is one gap fewer than there are rows.
    EXPECT_FLOAT_EQ(list->ContentSize(), 100 * Row + 99 * Gap + 20 + 30);
    EXPECT_EQ(list->CurrentFirstIndex(), 0);
    EXPECT_EQ(list->CurrentLastIndex(), 2);
    EXPECT_EQ(list->GroupPadding().top, 20);
    // After rows 0 to 2, 97 rows are hidden, and each counts with its gap, on top of the
    // designer's 30.
    EXPECT_EQ(list->GroupPadding().bottom, 30 + 97 * 100);
    EXPECT_THAT(Rows(), ElementsAre(std::pair{"row 0", 20.0f}, std::pair{"row 1", 120.0f}, std::pair{"row 2", 220.0f}));

    // The view covers 3725 to 3975. Row 37 spans 3720 to 3810 and is still partly visible, row 39
    // starts at 3920, and row 40 at 4020 is out. None of the rows 0 to 2 stays, so three new binds
    // follow.
    ScrollTo(3725); // far away: a full regeneration
    EXPECT_EQ(list->CurrentFirstIndex(), 37);
    EXPECT_EQ(list->CurrentLastIndex(), 39);
    EXPECT_EQ(list->GroupPadding().top, 20 + 3700);
    EXPECT_THAT(bound, ElementsAre(0, 1, 2, 37, 38, 39));
    EXPECT_EQ(Rows().front(), (std::pair<std::string, float>{"row 37", 3720}));
}

TEST_F(PooledListTest, ScrollingOneRowMovesOneInstanceFromTheFrontToTheBack) {
    list->cacheSize = 3; // exactly the rows in view
    Generate(100);
    // Kept to prove that this very object, not a new one, shows row 3 later.
    GameObject* front = list->Pool()->Instances()[0].Get();
    // The view now covers 120 to 370: row 0 ended at 110, and row 3 starts at 320.
    ScrollTo(120); // row 0 leaves, row 3 enters
    EXPECT_EQ(list->CurrentFirstIndex(), 1);
    EXPECT_EQ(list->CurrentLastIndex(), 3);
    EXPECT_EQ(list->Pool()->Capacity(), 3) << "no new instance";
    EXPECT_EQ(content->ChildCount(), 3u);
    EXPECT_EQ(front->Name(), "row 3");
    EXPECT_EQ(list->Pool()->Instances().back().Get(), front);
    EXPECT_EQ(front->GetSiblingIndex(), 2u);
    EXPECT_THAT(Rows(),
                ElementsAre(std::pair{"row 1", 120.0f}, std::pair{"row 2", 220.0f}, std::pair{"row 3", 320.0f}));
}

TEST_F(PooledListTest, ScrollingRowByRowGivesTheSameRowsAsAFullRegeneration) {
    Generate(100);
    // A step of 37 is shorter than the 100 units from row to row, so the range moves by at most
    // one row at a time and the full regeneration of a far jump is not what is being tested.
    for (float y = 0; y <= 4120; y += 37) {
        ScrollTo(y);
    }
    // The loop stops at 111 * 37 = 4107, so the end position is set exactly here.
    ScrollTo(4120);
    const auto walked = Rows();
    const auto walkedPadding = list->GroupPadding();
    list->Clear();
    // No ScrollTo follows, so the comparison also relies on the content keeping its scroll offset
    // through Clear and Generate.
    Generate(100);
    EXPECT_EQ(Rows(), walked);
    EXPECT_EQ(list->GroupPadding(), walkedPadding);
    EXPECT_EQ(list->CurrentFirstIndex(), 41);
}

TEST_F(PooledListTest, JumpsPlaceTheRowAsTheirMethodSays) {
    Generate(100);
    auto top = [](int i) { return 20 + i * (Row + Gap); };
    list->JumpTo(50, ScrollingJumpMethod::FirstInView);
    EXPECT_NEAR(ScrolledBy(), top(50), 0.05f) << "the row's top edge at the viewport's top edge";
    list->JumpTo(50, ScrollingJumpMethod::Center);
    EXPECT_NEAR(ScrolledBy() + View / 2, top(50) + Row / 2, 0.05f);
    // Row 50 has its middle at 5065, so the view covers 4940 to 5190. Row 51 starts at 5120 and is
    // cut off at the bottom, yet OnScreen accepts that without moving.
    list->JumpTo(51, ScrollingJumpMethod::OnScreen);
    EXPECT_NEAR(ScrolledBy() + View / 2, top(50) + Row / 2, 0.05f) << "already partly in view: stays";
    list->JumpTo(60, ScrollingJumpMethod::OnScreen);
    EXPECT_NEAR(ScrolledBy() + View, top(60) + Row, 0.05f) << "below: its bottom edge at the viewport's bottom";
    list->JumpTo(20, ScrollingJumpMethod::OnScreen);
    EXPECT_NEAR(ScrolledBy(), top(20), 0.05f) << "above: its top edge at the viewport's top";
    // Row 99 starts at 9920, but the list scrolls no further than 10040 - 250 = 9790, so its index
    // is checked instead of its top edge.
    list->JumpTo(1000, ScrollingJumpMethod::FirstInView);
    EXPECT_EQ(list->CurrentLastIndex(), 99) << "beyond the count: the last row";
    list->JumpTo(-5, ScrollingJumpMethod::FirstInView);
    EXPECT_NEAR(ScrolledBy(), 20, 0.05f) << "negative: the first row";

    float position = 0;
    // An unknown method raises a different exception type here than in the multi-template list,
    // which throws NotImplementedException.
    EXPECT_THROW(list->TryGetScrollPosition(3, static_cast<ScrollingJumpMethod>(9), position),
                 ArgumentOutOfRangeException);
    EXPECT_FLOAT_EQ(position, 0);
    // The row count itself is a valid index, the end position, and like the others it leaves the
    // padding out.
    EXPECT_TRUE(list->TryGetItemPosition(100, position));
    EXPECT_FLOAT_EQ(position, 100 * (Row + Gap));
    EXPECT_FALSE(list->TryGetItemPosition(101, position));
}

TEST_F(PooledListTest, AnimatedJumpMovesLinearlyAndEndsOnTheTarget) {
    Generate(100);
    list->JumpToAnimated(30, ScrollingJumpMethod::FirstInView, 1);
    Frame(0.25f);
    EXPECT_GT(ScrolledBy(), 0);
    EXPECT_LT(ScrolledBy(), 20 + 30 * 100);
    // With the first frame this makes 1.25 s, past the one-second animation.
    Frames(4, 0.25f);
    EXPECT_NEAR(ScrolledBy(), 20 + 30 * 100, 0.05f);
    EXPECT_EQ(list->CurrentFirstIndex(), 30);
}

TEST_F(PooledListTest, EmptyOrFittingListsNeverMoveAndFailNothing) {
    Generate(0);
    EXPECT_TRUE(list->Generated());
    // An empty list still has a pool, so callers can read it after Generate without a null check.
    EXPECT_EQ(list->Pool()->TakenCount(), 0);
    list->JumpTo(3, ScrollingJumpMethod::Center);
    list->UpdateScroll();
    list->Clear();
    Generate(2);
    float position = 0;
    // Two rows need 2 * 90 + 10 + 50 = 240 of the 250 units. There is nothing to scroll, so the
    // method returns false, although both rows are shown.
    EXPECT_FALSE(list->TryGetScrollPosition(1, ScrollingJumpMethod::FirstInView, position));
    EXPECT_EQ(list->Pool()->TakenCount(), 2);
}

TEST_F(PooledListTest, RefreshRebindsTheRowsOnScreenWithConsecutiveIndices) {
    Generate(100);
    ScrollTo(510);
    // Drops the binds made by Generate and ScrollTo, so that only those of the refresh are
    // compared.
    bound.clear();
    list->RefreshCurrentCells();
    // Row 4 spans 420 to 510 and ends exactly at the view's top edge, yet it still counts as in
    // range. The view ends at 760, inside row 7, which starts at 720.
    EXPECT_THAT(bound, ElementsAre(4, 5, 6, 7));
}

TEST_F(PooledListTest, ARectangleSizeChangeReEvaluatesTheRangeOnTheNextFrame) {
    Generate(100);
    scroll->SetEnabled(false); // no scroll event from here on
    content->SetAnchoredPosition({0, 1020});
    // The new width is the size change that triggers the check. The range is not updated at once,
    // as the next line shows, but during the following frame.
    content->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, 310);
    EXPECT_EQ(list->CurrentFirstIndex(), 0);
    Frame();
    // Row 10 starts at 1020, right at the top edge, and row 12 at 1220, before the view's end at
    // 1270.
    EXPECT_EQ(list->CurrentFirstIndex(), 10);
    EXPECT_EQ(list->CurrentLastIndex(), 12);
}

TEST_F(PooledListTest, ClearAndGenerateReuseTheInstancesOfTheSameTemplate) {
    Generate(100);
    const std::size_t made = content->ChildCount();
    // Clear resets the size and restores the designer's padding but keeps the instances, which is
    // why the child count stays the same below.
    list->Clear();
    EXPECT_FLOAT_EQ(list->ContentSize(), 0);
    EXPECT_EQ(list->GroupPadding().top, 20);
    Generate(50);
    EXPECT_EQ(content->ChildCount(), made);

    GameObject* other = GameObject::CreateTemplate("other");
    other->AddComponent<RectTransform>()->SetSizeDelta({300, 40});
    list->Clear();
    list->Generate(*other, 10, [](std::int32_t, GameObject&) {});
    Frame(); // destroyed objects go at the end of the frame
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        // rfind with position 0 tests for a prefix. New instances begin with their template's
        // name, while the old ones were renamed to "row" and an index.
        EXPECT_EQ(content->GetChild(i)->GetGameObject()->Name().rfind("other", 0), 0u) << "old rows destroyed";
    }
}

// Shares no setup with PooledListTest, whose constructor builds a vertical list.
class HorizontalListTest : public Effects::Testing::EffectTest {};

TEST_F(HorizontalListTest, TheHorizontalTwinMeasuresAlongX) {
    RectTransform* viewport = Rect("viewport", nullptr, {0, 0}, {250, 100});
    auto* scroll = viewport->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetVertical(false);
    RectTransform* content = Rect("content", viewport->GetGameObject(), {0, 0}, {0, 100}, {0, 0.5f}, {0, 0.5f});
    scroll->SetContent(content);
    auto* list = content->GetGameObject()->AddComponent<PooledHorizontalScroller>();
    list->scrollRect.Reset(scroll);
    list->SetSpacing(10);
    list->SetPadding({20, 30, 0, 0});
    GameObject* column = GameObject::CreateTemplate("column");
    column->AddComponent<RectTransform>()->SetSizeDelta({90, 100});
    list->Generate(*column, 40, [](std::int32_t, GameObject&) {});
    EXPECT_FLOAT_EQ(list->ContentSize(), 40 * 90 + 39 * 10 + 50);
    EXPECT_EQ(list->CurrentLastIndex(), 2);
    list->JumpTo(10, ScrollingJumpMethod::FirstInView);
    // Scrolling right moves the content left, so x is negative; column 10 starts at 20 + 1000 =
    // 1020.
    EXPECT_NEAR(-content->AnchoredPosition().x, 20 + 10 * 100, 0.05f);
    EXPECT_EQ(list->CurrentFirstIndex(), 10);
    EXPECT_EQ(list->GroupPadding().left, 20 + 1000);
}

} // namespace
} // namespace Corvella::Widgets
