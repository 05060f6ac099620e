// The player, economy and game commands: grants and their transaction context, the floored reduction that
// keeps its lowered amount, level, difficulty group, the story-skip toggle, the next level, the cloud save,
// and rewards that story skip does not withhold.

#include "story/scene/commands/CommandTestSupport.h"

#include "story/scene/commands/ReduceSKUCommand.h"

#include "player/skus/SkusExtensions.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

// Pairs one script line with the exact calls it must leave behind. An empty list is a check in
// itself: the line must run to its end without making any recorded call.
struct GrantCase {
    const char* line;
    Calls calls;
};

class Grants : public ::testing::TestWithParam<GrantCase> {};

// Each row runs as a whole program in a fresh world, and the whole call list is compared, so an
// extra or repeated grant fails as well as a missing one. The last field of the recorded call is
// the script's name for @@addcoins and @@sh, but the plain word Script for @@addsku.
TEST_P(Grants, EachGrantAddsItsSkuWithTheScriptAsSourceAndNothingBelowOne) {
    CommandWorld world;
    auto program = world.Start(GetParam().line);
    EXPECT_TRUE(world.RunToEnd(program));
    EXPECT_EQ(world.TakeCalls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Table, Grants,
                         ::testing::Values(GrantCase{"@@addcoins 25", {"inventory.Add(1,25,Script,test_script)"}},
                                           GrantCase{"@@addcoins 0", {}}, GrantCase{"@@addcoins -3", {}},
                                           GrantCase{"@@sh 3", {"inventory.Add(14,3,Script,test_script)"}},
                                           GrantCase{"@@addsku sku: coins amount: 5",
                                                     {"inventory.Add(1,5,Script,Script)"}},
                                           GrantCase{"@@addsku sku: Shovel amount: 0", {}}));

// The balance before the command, the calls expected, and the balance that must remain. Checking
// what is left as well as the calls catches a command that writes the balance without going
// through Consume.
struct ReduceCase {
    std::int64_t balance;
    Calls calls;
    std::int64_t left;
};

// Parameterized tests register as Table/Reduction, so the plain TEST cases further down can use
// the suite name Reduction without this fixture or a parameter.
class Reduction : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(Reduction, TheBalanceNeverFallsBelowTheFloor) {
    CommandWorld world;
    world.links->inventory->amounts[static_cast<std::uint16_t>(Tillora::SkuId::Shovel)] = GetParam().balance;
    world.ExecuteLine("@@reducesku sku: Shovel amount: 30 min: 10");
    EXPECT_EQ(world.TakeCalls(), GetParam().calls);
    EXPECT_EQ(world.links->inventory->GetAmount(Tillora::SkuId::Shovel), GetParam().left);
}

// With amount 30 and floor 10, a balance of 25 can give only 25 - 10 = 15, while 100 can give the
// full 30 and keeps 70. At 10 nothing is left to take. A balance of 5 is already under the floor
// and stays at 5: the command does not top it up to 10.
INSTANTIATE_TEST_SUITE_P(Table, Reduction,
                         ::testing::Values(ReduceCase{25, {"inventory.Consume(14,15,Script,Script)"}, 10},
                                           ReduceCase{10, {}, 10}, ReduceCase{5, {}, 5},
                                           ReduceCase{100, {"inventory.Consume(14,30,Script,Script)"}, 70}));

TEST(Reduction, AnAmountBelowOneTakesNothingRatherThanGranting) {
    CommandWorld world;
    const auto shovel = static_cast<std::uint16_t>(Tillora::SkuId::Shovel);
    world.links->inventory->amounts[shovel] = 25;
    // A balance of 25 over a floor of 10 would allow 15 to be taken, so the floor cannot be what
    // stops these two executions. Without a check on the amount, consuming -5 could raise the
    // balance.
    for (const std::int64_t amount : {std::int64_t{0}, std::int64_t{-5}}) {
        world.context->EconomyCommands().ReduceSku(Tillora::SkuId::Shovel, amount, 10, true)->Execute(world.Env(), {});
    }
    EXPECT_EQ(world.TakeCalls(), Calls{});
    EXPECT_EQ(world.links->inventory->amounts[shovel], 25);
}

TEST(Reduction, TheLoweredAmountIsKeptForLaterExecutions) {
    CommandWorld world;
    auto& amounts = world.links->inventory->amounts;
    const auto shovel = static_cast<std::uint16_t>(Tillora::SkuId::Shovel);
    // The same command object is executed twice below, because the lowered amount lives in the
    // command and not in the world. A new command for the second run would hide the effect.
    auto command = world.context->EconomyCommands().ReduceSku(Tillora::SkuId::Shovel, 30, 10, true);
    amounts[shovel] = 25;
    command->Execute(world.Env(), {});
    EXPECT_EQ(std::dynamic_pointer_cast<ReduceSKUCommand>(command)->Amount(), 15);
    // The second run could afford the full 30, which would leave 70. It takes the 15 kept from the
    // first run instead, so 100 - 15 = 85 remains.
    amounts[shovel] = 100;
    command->Execute(world.Env(), {});
    EXPECT_EQ(amounts[shovel], 85);
}

TEST(Reduction, ATimerIsCountedInWholeMinutes) {
    CommandWorld world;
    // Stops the test if this SKU is no longer a timer, since the result below would then say
    // nothing about timers.
    ASSERT_TRUE(Tillora::SkusExtensions::IsTimer(Tillora::SkuId::LivesUnlimited));
    world.links->inventory->amounts[static_cast<std::uint16_t>(Tillora::SkuId::LivesUnlimited)] = 40;
    // A balance of 40 over a floor of 10 allows 30, so the 45 asked for is cut to 30 and reaches
    // Consume in the same unit, with no scaling.
    world.context->EconomyCommands().ReduceSku(Tillora::SkuId::LivesUnlimited, 45, 10, true)->Execute(world.Env(), {});
    EXPECT_EQ(world.TakeCalls(), Calls{"inventory.Consume(5,30,Script,Script)"});
}

TEST(DifficultyGroup, ALowerCaseGroupIsTakenAndAnUnknownOneChangesNothing) {
    CommandWorld world;
    world.ExecuteLine("@@setdiff b");
    EXPECT_EQ(world.Player().DiffGroup(), "B");
    // The group is B by now, so this line would show both a change to D and a fall back to some
    // default.
    world.ExecuteLine("@@setdiff D");
    EXPECT_EQ(world.Player().DiffGroup(), "B");
}

TEST(StorySkipToggle, TwoTogglesGiveBackTheSettingWhateverTheArgument) {
    // Both starting values are needed: a command that just set the flag to a fixed value would
    // pass for one of them.
    for (const bool start : {false, true}) {
        CommandWorld world;
        world.Player().SetShouldSkipStory(start);
        // With a start of false, "off" still turns the setting on, which shows that the argument
        // is not read as the new value.
        world.ExecuteLine("@@setskip s: off");
        EXPECT_EQ(world.Player().ShouldSkipStory(), !start);
        world.ExecuteLine("@@setskip s: on");
        EXPECT_EQ(world.Player().ShouldSkipStory(), start);
    }
}

TEST(StorySkip, AStoryThatGrantsStillGrantsWhenSkipped) {
    CommandWorld world;
    // The setting is made before the program starts, unlike the mid-story skip in the next test.
    // The full comparison further down also proves that the show and say lines leave no recorded
    // calls.
    world.Player().SetShouldSkipStory(true);
    auto program = world.Start("show @mila happy 1 2 1 0\n@mila say \"Take these\"\n@@addcoins 25\n@@sh 2");
    EXPECT_TRUE(world.RunToEnd(program));
    EXPECT_EQ(world.TakeCalls(),
              (Calls{"inventory.Add(1,25,Script,test_script)", "inventory.Add(14,2,Script,test_script)"}));
}

TEST(SkipMode, RewardsRunWhenThePlayerSkipsMidStory) {
    CommandWorld world;
    auto program = world.Start("@mila say \"Hi\"\n@mila say \"More\"\n@@addcoins 10");
    program->SetSkip();
    EXPECT_TRUE(world.RunToEnd(program));
    const Calls calls = world.TakeCalls();
    // Only the last call is compared, because the dialogue before the skip may have left calls of
    // its own.
    EXPECT_EQ(calls.back(), "inventory.Add(1,10,Script,test_script)");
}

TEST(PlayGame, TheLoadedLevelStartsOtherwiseTheMissingLevelIsReported) {
    CommandWorld world;
    bool loaded = false;
    std::vector<bool> started;
    int notLoaded = 0;
    // The lambdas capture by reference, so setting loaded to true later changes the answer for the
    // same world.
    world.services->IsNextLevelLoaded = [&] { return loaded; };
    world.services->PlayGame = [&](bool closable) { started.push_back(closable); };
    world.services->NextLevelNotLoaded = [&] { ++notLoaded; };
    world.ExecuteLine("@@game");
    EXPECT_EQ(notLoaded, 1);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(world.Logged("Level not loaded yet"));
    loaded = true;
    world.ExecuteLine("@@game no");
    world.ExecuteLine("@@game");
    // "no" arrives as false, and a line without an argument arrives as true. The missing-level
    // count stays at 1, so a start does not report as well.
    EXPECT_EQ(started, (std::vector<bool>{false, true}));
    EXPECT_EQ(notLoaded, 1);
}

TEST(LevelAndSave, TheLevelIsSetAndShownAndTheSaveIsPushed) {
    CommandWorld world;
    int refreshed = 0;
    int pushed = 0;
    world.services->RefreshPlayButton = [&] { ++refreshed; };
    world.services->SaveAndPushToCloud = [&] { ++pushed; };
    world.ExecuteLine("@@setlevel 12");
    EXPECT_EQ(world.Player().LastLevelWon(), 12);
    EXPECT_EQ(refreshed, 1);
    world.ExecuteLine("@@savetocloud skip: no");
    EXPECT_EQ(pushed, 1);
}

} // namespace
} // namespace Corvella::Story::Testing
