// The collectable task row: shown, hidden at once or shrunk away with the list laid out, and its callbacks.

#include "LobbyTaskTestSupport.h"

#include "tasks/lobby/CollectItemController.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// The list's two layout callbacks only count their calls, which lets the tests tell a layout at
// every step from the single refit at the end.
class CollectItemTest : public ::testing::Test, public LobbyFixture {
protected:
    CollectItemTest() {
        content.LayOutHorizontalGroup = [this] { ++layouts; };
        content.RefitSize = [this] { ++refits; };
        row.LoadTask(AddTask("collect_shells", 1, "Collect the shells"));
    }
    CollectItemController row{services};
    CollectItemController::ListContent content;
    std::int32_t layouts = 0;
    std::int32_t refits = 0;
    std::vector<std::string> calls;
};

TEST_F(CollectItemTest, ShrinkingAwayLaysTheListOutAtEachStepAndThenRunsBothCallbacksOnce) {
    EXPECT_EQ(row.DescriptionText(), "Collect the shells");
    row.SetItemState(true, false, nullptr, &content);
    EXPECT_TRUE(row.Shown());
    EXPECT_EQ(row.StartEffectsPlayed(), 1);

    row.SetItemState(
        false, true, [this] { calls.push_back("done"); }, &content);
    // Added while the row is still shrinking, this callback is held back until the animation ends
    // and then runs after the first one.
    row.AddWheelOfFortuneCallback([this] { calls.push_back("wheel"); });
    EXPECT_EQ(row.DisappearEffectsPlayed(), 1);
    // Half a second takes the scale from 1 to 0.5, so the whole shrink lasts one second.
    row.Update(0.5f);
    EXPECT_FLOAT_EQ(row.ScaleX(), 0.5f);
    EXPECT_EQ(layouts, 1);
    EXPECT_TRUE(calls.empty());
    row.Update(0.5f);
    EXPECT_FLOAT_EQ(row.ScaleX(), 0.0f);
    EXPECT_TRUE(row.IsAnimationDone());
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "wheel"}));
    // The first update lays out once. The second does so for its step and again on finishing,
    // which makes 1 + 1 + 1 = 3, while the size is refitted only in that final pass.
    EXPECT_EQ(layouts, 3) << "each step, and once more at the end";
    EXPECT_EQ(refits, 1);
    row.DispatchWoFStart();
    EXPECT_EQ(calls.size(), 2u) << "the wheel's callback runs once";

    // Once the animation is over a new wheel callback runs at once and is not kept.
    row.AddWheelOfFortuneCallback([this] { calls.push_back("late wheel"); });
    EXPECT_EQ(calls.back(), "late wheel");
    row.DispatchWoFStart();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CollectItemTest, HiddenWithoutAnimationAtOnceAndTheLayoutNeedsBothParts) {
    // Hiding at once does not lay the list out: both counts reach 1 only through the explicit
    // UpdateLayout below. The missing callback is accepted.
    row.SetItemState(false, false, nullptr, &content);
    EXPECT_FALSE(row.Shown());
    EXPECT_FLOAT_EQ(row.ScaleX(), 0.0f);
    row.UpdateLayout();
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(refits, 1);
    CollectItemController bare(services);
    CollectItemController::ListContent half;
    // The refit is left empty on purpose for this check. UpdateLayout has to skip the group's
    // layout too, so the count stays at 1.
    half.LayOutHorizontalGroup = [this] { ++layouts; };
    bare.SetItemState(true, false, nullptr, &half);
    bare.UpdateLayout();
    EXPECT_EQ(layouts, 1) << "without its size fitter the list is not laid out";
}

} // namespace
} // namespace Corvella::Tillora::Testing
