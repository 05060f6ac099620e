#include "events/saga/screens/SagaMapModel.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Five points a pattern, 200 apart, the pattern 1000 high; a viewport of 1200 shows about six levels.
SagaMapModel FivePointMap(float viewport = 1200) {
    return SagaMapModel({{0, 100}, {50, 300}, {-50, 500}, {0, 700}, {50, 900}}, 1000, viewport);
}

TEST(SagaMapModelTest, TheOpeningScrollJumpsThenAnimatesToTheTopTheBottomOrTheCurrentSlot) {
    struct Case {
        std::int32_t levels;
        std::int32_t current;
        std::optional<std::int32_t> jump;
        SagaMapScrollTarget target;
        std::int32_t slot;
    };
    const std::vector<Case> cases = {
        // 16 levels or fewer: straight to the current slot.
        {16, 0, 0, SagaMapScrollTarget::None, -1},    {16, 8, 8, SagaMapScrollTarget::None, -1},
        {16, 15, 15, SagaMapScrollTarget::None, -1},  {60, 55, 40, SagaMapScrollTarget::Top, -1},
        {60, 53, 38, SagaMapScrollTarget::Top, -1},   {60, 52, 37, SagaMapScrollTarget::Slot, 52},
        {60, 30, 15, SagaMapScrollTarget::Slot, 30},  {60, 7, 22, SagaMapScrollTarget::Bottom, -1},
        {60, 0, 15, SagaMapScrollTarget::Bottom, -1},
    };
    for (const auto& c : cases) {
        auto map = FivePointMap();
        map.Init(c.levels, c.current, false);
        const auto plan = map.PlanOpeningScroll();
        EXPECT_EQ(plan.JumpTo, c.jump) << c.levels << " at " << c.current;
        EXPECT_EQ(plan.AnimateTo, c.target) << c.levels << " at " << c.current;
        EXPECT_EQ(plan.Slot, c.slot) << c.levels << " at " << c.current;
    }
}

TEST(SagaMapModelTest, ScrollingThroughThreeHundredLevelsRecyclesThePoolMadeAtTheFirstFrame) {
    auto map = FivePointMap();
    map.Init(300, 0, false);
    const std::int32_t made = map.SlotsMade();
    EXPECT_LT(made, 12) << "the visible slots and three";
    for (float p = 0; p >= map.PositionOfTop(); p -= 37) {
        map.Refresh(p);
        std::set<std::int32_t> shown;
        for (const auto& slot : map.Pool()) {
            if (slot.Level >= 0) {
                EXPECT_TRUE(shown.insert(slot.Level).second) << "level " << slot.Level << " shown twice at " << p;
            }
        }
        // Every level well inside the viewport has a slot.
        for (std::int32_t level = 0; level < 300; ++level) {
            const float y = map.Position(level).Y + p;
            if (y > 2 * SagaMapModel::Gap && y < 1200 - 2 * SagaMapModel::Gap) {
                EXPECT_TRUE(map.IsRendered(level)) << level << " at " << p;
            }
        }
    }
    EXPECT_EQ(map.SlotsMade(), made);
    EXPECT_FLOAT_EQ(map.Position(299).Y, 900 + 59 * 1000);
    EXPECT_FLOAT_EQ(map.ContentHeight(), 900 + 59 * 1000 + SagaMapModel::Gap);
}

TEST(SagaMapModelTest, SlotsBeforeTheCurrentAreCompletedAndTheLastLevelOfTheTrackDoesNotMoveOn) {
    auto map = FivePointMap();
    map.Init(30, 12, false);
    EXPECT_EQ(map.StateOf(11), SagaSlotState::Completed);
    EXPECT_EQ(map.StateOf(12), SagaSlotState::Current);
    EXPECT_EQ(map.StateOf(13), SagaSlotState::Incomplete);

    map.Init(30, 30, true);
    EXPECT_FALSE(map.UpdateAnimation());
    EXPECT_EQ(map.LastCompleted(), 30);
    map.Init(30, 0, true);
    EXPECT_FALSE(map.UpdateAnimation()) << "nothing was completed";
    map.Init(30, 29, true);
    EXPECT_TRUE(map.UpdateAnimation());
    EXPECT_EQ(map.LastCompleted(), 28) << "the level just played is shown as current first";
}

TEST(SagaMapModelTest, MovingOnScrollsTheNextSlotInAndFinishesWithoutItWhenNothingCanShowIt) {
    struct Case {
        const char* name;
        float viewport;
        bool scrolledThere;
        SagaMapAdvance outcome;
    };
    const std::vector<Case> cases = {
        {"on screen", 1200, true, SagaMapAdvance::Animated},
        {"scrolled in first", 1200, false, SagaMapAdvance::Animated},
        {"nothing shows it", 0, false, SagaMapAdvance::WithoutSlotAnimation},
    };
    for (const auto& c : cases) {
        auto map = FivePointMap(c.viewport);
        int initialized = 0;
        auto subscription = map.Initialized().Subscribe([&] { ++initialized; });
        map.Init(60, 31, true);
        ASSERT_EQ(map.LastCompleted(), 30) << c.name;
        EXPECT_TRUE(map.InputBlocked()) << c.name;
        if (c.scrolledThere) {
            map.Refresh(map.PositionOfSlot(30));
        }
        EXPECT_EQ(map.AdvanceToNextLevel(), c.outcome) << c.name;
        EXPECT_EQ(map.LastCompleted(), 31) << c.name;
        EXPECT_FALSE(map.InputBlocked()) << c.name;
        EXPECT_FALSE(map.UpdateAnimation()) << c.name;
        EXPECT_EQ(initialized, 1) << c.name;
        EXPECT_EQ(map.StateOf(31), SagaSlotState::Current) << c.name;
    }
}

} // namespace
} // namespace Corvella::Tillora
