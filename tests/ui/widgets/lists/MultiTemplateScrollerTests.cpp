/*
 * Exercises a vertical list that mixes rows of several templates: offset arithmetic, scrolling,
 * jumps and reuse. The fixture puts the list on a ScrollRect's content, and tests call Generate
 * with a vector whose entry i is the template index of row i, 0 for the 100-high template and 1
 * for the 50-high one. The bind callback names an instance after its row and logs the call, so
 * rows can be recognised by name later. A generated list has to be cleared before it is generated
 * again.
 */
#include "ui/widgets/lists/MultiObjectPooledVerticalScroller.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Widgets {
namespace {

using Engine::GameObject;
using Engine::UI::RectTransform;
using ::testing::ElementsAre;

// A 300 x 250 viewport over rows of two kinds, 100 and 50 high, 10 apart.
class MultiTemplateTest : public Effects::Testing::EffectTest {
protected:
    MultiTemplateTest() {
        viewport = Rect("viewport", nullptr, {0, 0}, {300, 250});
        scroll = viewport->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
        content = Rect("content", viewport->GetGameObject(), {0, 0}, {300, 0}, {0.5f, 1}, {0.5f, 1});
        scroll->SetContent(content);
        list = content->GetGameObject()->AddComponent<MultiObjectPooledVerticalScroller>();
        list->scrollRect.Reset(scroll);
        list->SetSpacing(10);
        // Rows must keep their template heights; a layout that stretched them would break the
        // offsets the tests expect.
        list->SetChildForceExpandHeight(false);
        tall = Template("tall", 100);
        short_ = Template("short", 50);
    }
    GameObject* Template(const std::string& name, float height) {
        GameObject* t = GameObject::CreateTemplate(name);
        t->AddComponent<RectTransform>()->SetSizeDelta({300, height});
        return t;
    }
    void Generate(std::vector<std::int32_t> items) {
        list->Generate({tall, short_}, std::move(items), [this](std::int32_t type, std::int32_t row, GameObject& go) {
            calls.push_back(std::to_string(type) + ":" + std::to_string(row));
            go.SetName("row " + std::to_string(row));
        });
    }
    // Thirty rows alternating tall and short.
    static std::vector<std::int32_t> Alternating(int n = 30) {
        std::vector<std::int32_t> items;
        for (int i = 0; i < n; ++i) {
            items.push_back(i % 2);
        }
        return items;
    }
    // The content hangs from the viewport's top edge, so its y offset equals the distance scrolled
    // down.
    float ScrolledBy() const { return content->AnchoredPosition().y; }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    MultiObjectPooledVerticalScroller* list = nullptr;
    GameObject* tall = nullptr;
    // The underscore is there because short is a C++ keyword.
    GameObject* short_ = nullptr;
    std::vector<std::string> calls;
};

// Row starts are 0, then 0 + 100 + 10 = 110, then 110 + 50 + 10 = 170. The extra fourth entry, 170
// + 100 + 10 = 280, is the end position, so the bare height is 280 less one trailing gap, 270.
// Positions leave the padding out, while ContentHeight adds it.
TEST_F(MultiTemplateTest, OffsetsAccumulateEachRowsHeightAndTheSpacing) {
    list->SetPadding({0, 0, 20, 30});
    Generate({0, 1, 0});
    EXPECT_THAT(list->Positions(), ElementsAre(0, 110, 170, 280));
    EXPECT_FLOAT_EQ(list->ContentHeight(), 270 + 20 + 30);
    EXPECT_THAT(calls, ElementsAre("0:0", "1:1", "0:2")) << "template index first, then the row";
    float position = 0;
    // Index 3 equals the row count and is still valid as the end position. Index 4 is the first
    // one refused, with false here and with an exception from GetItemPosition.
    EXPECT_TRUE(list->TryGetItemPosition(3, position));
    EXPECT_FLOAT_EQ(position, 280);
    EXPECT_FALSE(list->TryGetItemPosition(4, position));
    EXPECT_THROW(list->GetItemPosition(4), ArgumentOutOfRangeException);
}

TEST_F(MultiTemplateTest, SecondGenerateNeedsAClearAndReplacesTheEarlierPools) {
    Generate(Alternating());
    try {
        Generate(Alternating());
        FAIL() << "expected a refusal";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Already generated.");
    }
    // ObjectPtr turns false once its object is destroyed, so the old instances can be checked
    // later without following a stale raw pointer.
    std::vector<Engine::ObjectPtr<GameObject>> earlier;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        earlier.emplace_back(content->GetChild(i)->GetGameObject());
    }
    list->Clear();
    EXPECT_FLOAT_EQ(list->ContentHeight(), 0);
    Generate(Alternating());
    Frame();
    for (const auto& instance : earlier) {
        EXPECT_FALSE(instance) << "the earlier pools' instances are destroyed";
    }
    EXPECT_THROW(Generate({5}), InvalidOperationException);
}

TEST_F(MultiTemplateTest, ScrollingKeepsTheVisibleRowsAndDropsTheOthers) {
    Generate(Alternating());
    EXPECT_EQ(list->CurrentFirstRow(), 0);
    EXPECT_EQ(list->CurrentLastRow(), 2); // rows start at 0, 110, 170; 280 lies below the viewport
    Engine::GameObject* shown = nullptr;
    EXPECT_TRUE(list->TryGetDisplayedItem(1, shown));
    EXPECT_EQ(shown->Name(), "row 1");

    // A normalized position of 1 is the top of the list, so this scrolls down by 120. Row 0 ends
    // at 100 and is out; row 1 covers 110 to 160 and becomes the first. The group's top padding
    // takes over the 110 units of row 0 and its gap.
    scroll->SetVerticalNormalizedPosition(1 - 120.0f / (list->ContentHeight() - 250));
    EXPECT_EQ(list->CurrentFirstRow(), 1);
    EXPECT_FALSE(list->TryGetDisplayedItem(0, shown));
    EXPECT_EQ(list->GroupPadding().top, 110);

    // A tall and a short row with their gaps take 170, so row 25 starts at 12 * 170 + 110 = 2150.
    // The furthest scroll is 2540 - 250 = 2290, so the row can reach the top edge.
    list->JumpTo(25, ScrollingJumpMethod::FirstInView);
    EXPECT_EQ(list->CurrentFirstRow(), 25);
    EXPECT_FALSE(list->TryGetDisplayedItem(3, shown)) << "left the screen with the regeneration";
    EXPECT_TRUE(list->TryGetDisplayedItem(25, shown));
    EXPECT_EQ(shown->Name(), "row 25");
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "Jump to 25 "));
}

TEST_F(MultiTemplateTest, JumpsLandTheRowWhereTheSingleTemplateListLandsItAlsoWithPadding) {
    list->SetPadding({0, 0, 20, 30});
    Generate(Alternating());
    // Positions exclude the top padding, so 20 is added to get the row's place in the content.
    const auto top = [&](int row) { return 20 + list->Positions()[static_cast<std::size_t>(row)]; };
    list->JumpTo(12, ScrollingJumpMethod::FirstInView);
    EXPECT_NEAR(ScrolledBy(), top(12), 0.05f) << "its top edge at the viewport's top edge";
    list->JumpTo(13, ScrollingJumpMethod::Center);
    // Half the viewport is 125 and half of a short row is 25: both middles must meet.
    EXPECT_NEAR(ScrolledBy() + 125, top(13) + 25, 0.05f);
    // The last jump left the view at 1050 to 1300, and row 20 covers 1720 to 1820, so it lies
    // below.
    list->JumpTo(20, ScrollingJumpMethod::OnScreen);
    EXPECT_NEAR(ScrolledBy() + 250, top(20) + 100, 0.05f) << "below: its bottom edge at the viewport's bottom";
    list->JumpTo(5, ScrollingJumpMethod::OnScreen);
    EXPECT_NEAR(ScrolledBy(), top(5), 0.05f);
    // Row 29 starts at 2510, but the content is 2590 high and scrolls no further than 2340. The
    // row cannot reach the top edge, so only its index is checked.
    list->JumpTo(99, ScrollingJumpMethod::FirstInView);
    EXPECT_EQ(list->CurrentLastRow(), 29) << "beyond the last row: the last row";
    float position = 0;
    EXPECT_THROW(list->TryGetScrollPosition(2, static_cast<ScrollingJumpMethod>(7), position), NotImplementedException);
    // EXPECT_THROW has already failed the test if nothing is thrown, so this block needs no FAIL
    // and only compares the text.
    try {
        list->TryGetScrollPosition(2, static_cast<ScrollingJumpMethod>(7), position);
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Provided jump method 7 is not implemented.");
    }
}

TEST_F(MultiTemplateTest, EmptyListJumpsAndScrollsWithoutFailing) {
    Generate({});
    list->JumpTo(3, ScrollingJumpMethod::Center);
    list->JumpToAnimated(0, ScrollingJumpMethod::OnScreen, 1);
    list->OnScroll();
    // With no rows, the last index is the count minus one, -1.
    EXPECT_EQ(list->GetEstimatedLastRow(), -1);
    EXPECT_EQ(content->ChildCount(), 0u);
}

TEST_F(MultiTemplateTest, AnimatedJumpEndsOnTheTarget) {
    Generate(Alternating());
    list->JumpToAnimated(20, ScrollingJumpMethod::FirstInView, 0.5f);
    // Four frames of 0.25 s make one second, twice the animation's length.
    Frames(4, 0.25f);
    EXPECT_NEAR(ScrolledBy(), list->Positions()[20], 0.05f);
    EXPECT_EQ(list->CurrentFirstRow(), 20);
}

} // namespace
} // namespace Corvella::Widgets
