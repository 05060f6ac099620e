/*
 * Checks which slots a reward grid hands out for a number of items, in which order, and which
 * objects stay active afterwards. The fixture builds a small row, two medium rows and four big
 * rows with named slots, so results can be compared as lists of names. Taking slots activates
 * them, CleanLayouts hides the slots but not the spacers, and ResetGrids hides both. Because
 * activation adds up across calls, callers reset before they take a new set.
 */
#include "ui/items/rewards/DynamicGridLayout.h"

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Engine::UI::RectTransform;

// Seven rows as the reward popups lay them out: the rows with a first non-slot child get a spacer that
// carries its own horizontal layout; the slots are named "<row>/<index>".
class DynamicGridLayoutTest : public Engine::UI::Testing::UITest {
protected:
    DynamicGridLayoutTest() {
        GameObject* go = GameObject::Create("Grid", canvasObject);
        go->AddComponent<RectTransform>();
        grid = go->AddComponent<DynamicGridLayout>();
        grid->smallLayout.Reset(Row("small", 3, false));
        grid->mediumLayoutLineOne.Reset(Row("medium1", 4, true));
        grid->mediumLayoutLineTwo.Reset(Row("medium2", 4, false));
        grid->bigLayoutLineOne.Reset(Row("big1", 4, true));
        grid->bigLayoutLineTwo.Reset(Row("big2", 4, true));
        grid->bigLayoutLineThree.Reset(Row("big3", 4, true));
        grid->bigLayoutLineFour.Reset(Row("big4", 4, false));
        // The slots are created active, so they are hidden here; the spacers stay on, which is the
        // state the cleaning test starts from.
        grid->CleanLayouts();
    }
    RectTransform* Row(const std::string& name, int slots, bool spacer) {
        RectTransform* row = Rect(name, grid->GetGameObject(), {0, 0}, {600, 120});
        auto* layout = row->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        layout->SetSpacing(10);
        // Three slots of 100 with gaps of 10 need 320 of the row's 600. With forced expansion the
        // rest would be shared out and the slot distance would no longer be 110.
        layout->SetChildForceExpandWidth(false);
        // The spacer becomes child 0 and pushes the slots to 1 and up. Its own layout group is
        // what sets it apart from a slot.
        if (spacer) {
            RectTransform* first = Rect(name + "/spacer", row->GetGameObject(), {0, 0}, {20, 100});
            first->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        }
        for (int i = 0; i < slots; ++i) {
            // The number in the name equals the child index in both kinds of row: 0 to 3 without a
            // spacer, 1 to 4 with one.
            Rect(name + "/" + std::to_string(spacer ? i + 1 : i), row->GetGameObject(), {0, 0}, {100, 100});
        }
        return row;
    }
    static std::vector<std::string> Names(const DynamicGridLayout::Slots& slots) {
        std::vector<std::string> names;
        for (RectTransform* slot : slots) {
            names.push_back(slot->GetGameObject()->Name());
        }
        return names;
    }
    // The active children of every row, in row order.
    std::vector<std::string> ActiveSlots() const {
        std::vector<std::string> names;
        for (RectTransform* row :
             {grid->smallLayout.Get(), grid->mediumLayoutLineOne.Get(), grid->mediumLayoutLineTwo.Get(),
              grid->bigLayoutLineOne.Get(), grid->bigLayoutLineTwo.Get(), grid->bigLayoutLineThree.Get(),
              grid->bigLayoutLineFour.Get()}) {
            for (std::size_t i = 0; i < row->ChildCount(); ++i) {
                GameObject* child = row->GetChild(i)->GetGameObject();
                // Reads the child's own flag, so an active child is listed even if its row is off.
                // Spacers are listed too.
                if (child->ActiveSelf()) {
                    names.push_back(child->Name());
                }
            }
        }
        return names;
    }

    DynamicGridLayout* grid = nullptr;
};

// Three items fit the small row, 4 and 5 use the medium rows, and 9 or more use the big ones. Rows
// fill in order without their spacers: 13 takes 4 + 4 + 4 + 1. Zero and negative counts give no
// slots, and 17 is cut to the 16 that exist.
TEST_F(DynamicGridLayoutTest, EachCountTakesTheSlotsOfItsLayoutInOrder) {
    using Names_ = std::vector<std::string>;
    const struct {
        int count;
        Names_ slots;
    } cases[] = {
        {0, {}},
        {-2, {}},
        {3, {"small/0", "small/1", "small/2"}},
        {4, {"medium1/1", "medium1/2", "medium1/3", "medium1/4"}},
        {5, {"medium1/1", "medium1/2", "medium1/3", "medium1/4", "medium2/0"}},
        {9, {"big1/1", "big1/2", "big1/3", "big1/4", "big2/1", "big2/2", "big2/3", "big2/4", "big3/1"}},
        {13,
         {"big1/1", "big1/2", "big1/3", "big1/4", "big2/1", "big2/2", "big2/3", "big2/4", "big3/1", "big3/2", "big3/3",
          "big3/4", "big4/0"}},
        {16,
         {"big1/1", "big1/2", "big1/3", "big1/4", "big2/1", "big2/2", "big2/3", "big2/4", "big3/1", "big3/2", "big3/3",
          "big3/4", "big4/0", "big4/1", "big4/2", "big4/3"}},
        {17,
         {"big1/1", "big1/2", "big1/3", "big1/4", "big2/1", "big2/2", "big2/3", "big2/4", "big3/1", "big3/2", "big3/3",
          "big3/4", "big4/0", "big4/1", "big4/2", "big4/3"}},
    };
    for (const auto& c : cases) {
        grid->ResetGrids();
        EXPECT_EQ(Names(grid->GetBundlePositions(c.count)), c.slots) << c.count;
    }
}

TEST_F(DynamicGridLayoutTest, CleaningKeepsTheSpacersWhileAResetHidesThemToo) {
    // One for each row built with a spacer, in the row order ActiveSlots uses.
    const std::vector<std::string> spacers{"medium1/spacer", "big1/spacer", "big2/spacer", "big3/spacer"};
    EXPECT_EQ(ActiveSlots(), spacers);
    // A count of 2 activates slots in the small row and 6 in the medium rows, so cleaning has to
    // cover more than the layout used last.
    grid->GetBundlePositions(2);
    grid->GetBundlePositions(6);
    grid->CleanLayouts();
    EXPECT_EQ(ActiveSlots(), spacers);
    grid->ResetGrids();
    EXPECT_TRUE(ActiveSlots().empty());
}

TEST_F(DynamicGridLayoutTest, TakingSlotsAgainLeavesEarlierSlotsActiveUntilReset) {
    grid->ResetGrids();
    grid->GetBundlePositions(3);
    // Asking for 1 after 3 does not switch the other two off. Only the reset in between brings the
    // active set down to the single slot.
    grid->GetBundlePositions(1);
    EXPECT_EQ(ActiveSlots(), (std::vector<std::string>{"small/0", "small/1", "small/2"}));
    grid->ResetGrids();
    grid->GetBundlePositions(1);
    EXPECT_EQ(ActiveSlots(), (std::vector<std::string>{"small/0"}));
}

TEST_F(DynamicGridLayoutTest, TheSlotsHandedOutAreAlreadyLaidOut) {
    grid->ResetGrids();
    const auto slots = grid->GetBundlePositions(3);
    ASSERT_EQ(slots.size(), 3u);
    // No frame runs between taking the slots and reading their positions, so the layout must
    // already be done. The step is the width plus the spacing, 100 + 10 = 110.
    const float step = slots[1]->WorldRect().x - slots[0]->WorldRect().x;
    EXPECT_FLOAT_EQ(step, 110.0f);
    EXPECT_FLOAT_EQ(slots[2]->WorldRect().x - slots[1]->WorldRect().x, step);
}

// The callback runs for indices 0 to 15 and the return value is the number placed. With 18 items,
// 18 - 16 = 2 are left over and reported in one warning under the given name.
TEST_F(DynamicGridLayoutTest, PlacingMoreItemsThanSlotsPlacesOnlyTheSlottedOnesAndLogsTheRest) {
    std::vector<std::size_t> placed;
    const std::size_t n =
        grid->PlaceItems(18, "RewardTest", [&placed](std::size_t i, RectTransform&) { placed.push_back(i); });
    EXPECT_EQ(n, 16u);
    ASSERT_EQ(placed.size(), 16u);
    EXPECT_EQ(placed.back(), 15u);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "RewardTest: 2 of 18 reward items have no slot"));

    grid->ResetGrids();
    placed.clear();
    EXPECT_EQ(grid->PlaceItems(5, "RewardTest", [&placed](std::size_t i, RectTransform&) { placed.push_back(i); }), 5u);
    // The log is not cleared in between, so a count of 1 means the second call, where all five
    // items fit, added no warning.
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 1u);
}

} // namespace
} // namespace Corvella::Tillora
