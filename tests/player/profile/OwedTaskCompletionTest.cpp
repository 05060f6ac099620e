// The bought task whose completion is owed, in the player's variables, and its grants made once each.

#include "ProfileTestSupport.h"

#include "player/profile/OwedTaskCompletion.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

TEST(OwedTaskCompletion, IsKeptInTheVariablesUntilCleared) {
    ProfileFixture fixture;
    Player& player = *fixture.profile;
    player.Initialize(fixture.record);
    EXPECT_FALSE(OwedTaskCompletion::Of(player).has_value());

    OwedTaskCompletion::Set(player, {.farm = "Venice", .group = "Square", .task = "clean_fountain"});
    auto owed = OwedTaskCompletion::Of(player);
    ASSERT_TRUE(owed.has_value());
    EXPECT_EQ(owed->farm, "Venice");
    EXPECT_EQ(owed->group, "Square");
    EXPECT_EQ(owed->task, "clean_fountain");
    EXPECT_FALSE(owed->storyEnded);
    EXPECT_TRUE(OwedTaskCompletion::IsOwed(player, "Venice", "clean_fountain"));
    // Farm and task must both match, so the same task name in another farm is not owed.
    EXPECT_FALSE(OwedTaskCompletion::IsOwed(player, "Villa", "clean_fountain"));
    EXPECT_EQ(player.GetVar("owed_task"), "clean_fountain") << "saved with the player's variables";

    // The mark changes the player's variables, so the state is read anew through Of and not from
    // the value fetched earlier.
    OwedTaskCompletion::MarkStoryEnded(player);
    EXPECT_TRUE(OwedTaskCompletion::Of(player)->storyEnded);

    OwedTaskCompletion::Clear(player);
    EXPECT_FALSE(OwedTaskCompletion::Of(player).has_value());
    // An empty answer from Of does not prove that every variable went, so each name is checked.
    for (const char* name :
         {"owed_task", "owed_task_group", "owed_task_farm", "owed_task_story_ended", "owed_task_grants"}) {
        EXPECT_FALSE(player.HasVar(name)) << name;
    }
    OwedTaskCompletion::MarkStoryEnded(player);
    EXPECT_FALSE(OwedTaskCompletion::Of(player).has_value()) << "nothing owed: nothing to mark";
}

// A claim counts how often its key has come up in the current run and is granted only when that
// count passes what is stored with the player. NewRun restarts the count but leaves the stored
// claims.
TEST(OwedTaskCompletion, EachOccurrenceOfAGrantIsMadeOnceAcrossRunsAndOnlyWhileACompletionIsOwed) {
    ProfileFixture fixture;
    Player& player = *fixture.profile;
    player.Initialize(fixture.record);
    // NewRun takes no player: the run's count is shared by the process, so the test starts it
    // afresh.
    OwedTaskCompletion::NewRun();
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "coins"));
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "coins")) << "no completion owed: every grant is made";
    EXPECT_FALSE(player.HasVar("owed_task_grants"));

    OwedTaskCompletion::Set(player, {.farm = "Venice", .group = "Square", .task = "clean_fountain"});
    // The two claims made before the purchase must not be stored, or the third one after the
    // restart could be refused.
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "coins"));
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "coins")) << "its second occurrence in the run";
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "location_reward"));

    // The game stopped and started again: the story played again claims the same steps.
    OwedTaskCompletion::NewRun();
    // Two coins claims are stored, so occurrences 1 and 2 are refused and occurrence 3 is granted.
    EXPECT_FALSE(OwedTaskCompletion::ClaimGrant(player, "coins"));
    EXPECT_FALSE(OwedTaskCompletion::ClaimGrant(player, "coins"));
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "coins")) << "a third occurrence was never granted";
    EXPECT_FALSE(OwedTaskCompletion::ClaimGrant(player, "location_reward"));
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "location")) << "a key is matched whole";

    // A new purchase owes its own grants.
    OwedTaskCompletion::Set(player, {.farm = "Venice", .group = "Square", .task = "fix_benches"});
    // Granted without a NewRun in between, though this key was claimed for the earlier task: Set
    // drops the stored claims.
    EXPECT_TRUE(OwedTaskCompletion::ClaimGrant(player, "location_reward"));
}

} // namespace
} // namespace Corvella::Tillora::Testing
