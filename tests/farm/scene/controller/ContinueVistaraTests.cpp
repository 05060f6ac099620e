// The continue decision and the task flow of the farm controller on the built-in farm Venice: the trace of
// every path, new batches with their story scripts, the post-level tutorials and a new player's first level.

#include "ControllerTest.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// Runs the farm controller's continue step and checks what it leaves behind: the trace text kept
// by the task rules, the stored task statuses and the journal lines written by the rig's fakes.
// The table test compares whole traces for a set of starting states, while the single tests change
// one condition, such as the content limit, the game mode or a segment key, and look at its
// effect. Conditions have to be arranged before rig.Initialize(), because the traces show the
// continue step already running inside that call. Tests that call ContinueVistara() afterwards
// clear the journal first, so that only the second run is seen.
class ContinueVistaraTest : public ControllerTest {
protected:
    ContinueVistaraTest() { rig.StartPlacements(); }

    // Keeps the stored order and marks a completed task with a plus, so a done fix_benches reads
    // "fix_benches+" and an open one "fix_benches". Comparisons on the result therefore check
    // order and completion together.
    std::vector<std::string> StatusNames() {
        std::vector<std::string> names;
        for (const auto& status : rig.Statuses()) {
            names.push_back(status.task + (status.isCompleted ? "+" : ""));
        }
        return names;
    }
};

struct DecisionCase {
    std::string name;
    bool sawFirstTutorial;
    std::int32_t lastLevel;
    std::vector<std::string> completed;
    std::vector<std::string> open;
    // Compared as one exact string, so an added, missing or reordered step fails the case.
    std::string trace;
    std::vector<std::string> statusesAfter;
};

class ContinueVistaraTable : public ContinueVistaraTest, public ::testing::WithParamInterface<DecisionCase> {};

// Starts from the player and statuses of one case, runs Initialize once and compares both the path
// taken and the statuses stored at the end.
TEST_P(ContinueVistaraTable, FollowsTheDecisionTable) {
    const DecisionCase& c = GetParam();
    // Both branches set the last level won; only StartedPlayer also marks the farm's first
    // tutorial as watched. That mark, not the level, is why NewFarm with level 3 goes to
    // CS:StartFarm while OpenTaskWaits with the same level goes on to CS:0.
    if (c.sawFirstTutorial) {
        rig.StartedPlayer(c.lastLevel);
    } else {
        rig.player().SetLastLevelWon(c.lastLevel);
    }
    // Completed tasks are stored ahead of open ones, and statusesAfter has to list them in that
    // order.
    std::vector<TaskStatus> statuses;
    for (const auto& task : c.completed) {
        statuses.push_back(rig.Status(task, true));
    }
    for (const auto& task : c.open) {
        statuses.push_back(rig.Status(task, false));
    }
    rig.SetStatuses(statuses);
    // The batch scripts are already seen: tasks are added at once.
    for (const char* seen : {"Square", "Harbor", "Palace", "Flowerbeds", "batch_100.txt", "batch_101.txt",
                             "batch_102.txt", "batch_103.txt", "batch_100", "batch_101", "batch_102", "batch_103"}) {
        rig.player().SetTutorialWatched(seen, true);
    }
    rig.Initialize();
    EXPECT_EQ(rig.Trace(), c.trace);
    EXPECT_EQ(StatusNames(), c.statusesAfter);
}

// In NextBatchWhenAllDone both tasks of batch 100 are done and none is open, so hasTasks is True,
// hasAvailableTasks is False and GetNextTasks1 finds Harbor's batch 101; its two tasks are
// appended open behind the completed ones. With no statuses at all, as in FirstTasksAfterALevel,
// the path goes through GetNextTasks2 instead and adds Square's batch 100.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContinueVistaraTable,
    ::testing::Values(
        DecisionCase{"NewFarm", false, 3, {}, {}, "CS:1|CS:StartFarm|CS:IsFarmCompleteStory", {}},
        DecisionCase{"OpenTaskWaits",
                     true,
                     3,
                     {},
                     {"clean_fountain"},
                     "CS:1|CS:0|CS:hasTasks=True,hasAvailableTasks=True|CS:IsFarmCompleteStory",
                     {"clean_fountain"}},
        DecisionCase{"FirstTasksAfterALevel",
                     true,
                     1,
                     {},
                     {},
                     "CS:1|CS:0|CS:hasTasks=False,hasAvailableTasks=False|CS:GetNextTasks2|CS:2|CS:4|CS:5|CS:5.1|"
                     "CTAT:isNewBatch=True,newGroupName=Square,newBatch=100|CTAT:!1|CTAT:3|CTAT:!4|CTAT:5|"
                     "CS:IsFarmCompleteStory",
                     {"clean_fountain", "fix_benches"}},
        DecisionCase{"NextBatchWhenAllDone",
                     true,
                     3,
                     {"clean_fountain", "fix_benches"},
                     {},
                     "CS:1|CS:0|CS:hasTasks=True,hasAvailableTasks=False|CS:GetNextTasks1|CS:2|CS:3|CS:4|CS:5|CS:5.1|"
                     "CTAT:isNewBatch=True,newGroupName=Harbor,newBatch=101|CTAT:!1|CTAT:3|CTAT:!4|CTAT:5|"
                     "CS:IsFarmCompleteStory",
                     {"clean_fountain+", "fix_benches+", "repair_pier", "plant_flowers"}},
        DecisionCase{"NothingLeftAfterTheLastTask",
                     true,
                     9,
                     {"clean_fountain", "fix_benches", "repair_pier", "plant_flowers", "paint_boats", "restore_gate",
                      "light_lanterns"},
                     {},
                     "CS:1|CS:0|CS:hasTasks=True,hasAvailableTasks=False|CS:GetNextTasks1|CS:2|CS:3|CS:4|CS:!5|CS:!6|"
                     "CS:IsFarmCompleteStory",
                     {"clean_fountain+", "fix_benches+", "repair_pier+", "plant_flowers+", "paint_boats+",
                      "restore_gate+", "light_lanterns+"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ContinueVistaraTest, NextTasksBeyondTheContentLimitAreNotAdded) {
    rig.StartedPlayer();
    rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", true)});
    // Only locations before Harbor (order 2) are released on Venice.
    rig.limit = VistaraContentAvailabilityInfo(1, "Venice", 1, 0);
    rig.Initialize();
    // The done Square tasks make Harbor's batch the next one, as in NextBatchWhenAllDone, but the
    // limit turns the path to CS:5.2 instead of CS:5.1, so no CTAT step follows and the statuses
    // stay as they were.
    EXPECT_NE(rig.Trace().find("CS:5|CS:5.2|CS:IsFarmCompleteStory"), std::string::npos) << rig.Trace();
    EXPECT_THAT(StatusNames(), ElementsAre("clean_fountain+", "fix_benches+"));
}

TEST_F(ContinueVistaraTest, InTheSeasonRoomNextTasksAreOnlyAnnounced) {
    rig.StartedPlayer();
    rig.gameManager->mode = GameMode::SeasonRoom;
    std::vector<std::string> announced;
    auto subscription =
        rig.controller->NewTaskFoundEvent.Subscribe([&](bool newBatch, const std::string& group, std::int32_t batch,
                                                        const std::vector<TasksInfoData::TaskPtr>& tasks) {
            // Flattens one event into flag, group, batch and task count: a new batch 100 of Square
            // with two tasks becomes "new Square 100 2". ElementsAre then also proves that the
            // event came exactly once.
            announced.push_back(std::string(newBatch ? "new " : "") + group + " " + std::to_string(batch) + " " +
                                std::to_string(tasks.size()));
        });
    rig.Initialize();
    EXPECT_THAT(announced, ElementsAre("new Square 100 2"));
    EXPECT_TRUE(rig.Statuses().empty());
    // No farm-complete story in a seasonal room.
    EXPECT_EQ(rig.Trace().find("CS:IsFarmCompleteStory"), std::string::npos);
}

TEST_F(ContinueVistaraTest, ARunningPuzzleAdventureLeavesTheFarmAlone) {
    rig.StartedPlayer();
    // Replaces the rig's default answer of false before Initialize. The trace then ends at CS:0,
    // ahead of the hasTasks step, so neither the task search nor the closing story check is
    // reached.
    rig.services->IsPuzzleAdventureRunning = [] { return true; };
    rig.Initialize();
    EXPECT_EQ(rig.Trace(), "CS:1|CS:0");
    EXPECT_TRUE(rig.Statuses().empty());
    EXPECT_TRUE(rig.JournalWith("IsFarmCompleteStory").empty());
}

// --- a new player ---

TEST_F(ContinueVistaraTest, NewPlayerSeesTheOpeningThenStartsTheFirstLevel) {
    rig.Initialize();
    EXPECT_THAT(rig.JournalWith("tutorial"), ElementsAre("tutorial FirstTutorial_Venice"));
    // The opening counts as watched although the test never calls FinishAll. A player with levels
    // won gets that mark only when the opening completes, as a later test shows.
    EXPECT_TRUE(rig.player().DidUserWatchTutorial("FirstTutorial_Venice"));
    EXPECT_EQ(rig.analytics->EventNames(), std::vector<std::string>{"new_farm"});
    rig.journal.clear();
    rig.controller->ContinueVistara();
    // With the opening watched, CS:StartFarm is gone from the path. There are no tasks and no
    // level won, so the step starts the game, where the table's player with level 1 gets the first
    // tasks instead.
    EXPECT_EQ(rig.Trace(), "CS:0|CS:hasTasks=False,hasAvailableTasks=False|CS:PlayGame|CS:IsFarmCompleteStory");
    EXPECT_THAT(rig.JournalWith("PlayGame"), ElementsAre("PlayGame false"));
}

TEST_F(ContinueVistaraTest, NewPlayerOfTheLevelFirstSegmentGoesStraightToTheWordGame) {
    rig.segmentKeys.insert("ftue_start_from_level_segments");
    rig.Initialize();
    // The opening is marked seen without running; the switch controller starts the word game.
    EXPECT_TRUE(rig.JournalWith("tutorial").empty());
    EXPECT_THAT(rig.JournalWith("seen"), ElementsAre("seen FirstTutorial_Venice"));
    EXPECT_THAT(rig.JournalWith("pref"), ElementsAre("pref start_from_word_game_daily"));
    EXPECT_THAT(rig.JournalWith("switch"), ElementsAre("switch SwitchToWordGame"));
    rig.journal.clear();
    // Back on the farm without a level won: the farm controller's own switch runs.
    rig.controller->ContinueVistara();
    // "mode" lines come from the controller's SwitchToWordMode service and "switch" lines from the
    // fake switch controller, so the prefix tells which of the two routes was taken.
    EXPECT_THAT(rig.JournalWith("mode"), ElementsAre("mode Word"));
    EXPECT_TRUE(rig.JournalWith("PlayGame").empty());
}

TEST_F(ContinueVistaraTest, FirstLevelNotDownloadedShowsTheLoadingError) {
    // Having watched the opening without a level won leads straight to starting the first level,
    // which is where the missing download matters.
    rig.player().SetTutorialWatched("FirstTutorial_Venice", true);
    rig.levelDownloaded = false;
    rig.Initialize();
    ASSERT_EQ(rig.errors.size(), 1u);
    EXPECT_EQ(rig.errors[0], std::make_pair(14, std::string("Level not loaded yet")));
    EXPECT_THAT(rig.JournalWith("popup"), ElementsAre("popup level loading error"));
    EXPECT_THAT(rig.JournalWith("level download"), ElementsAre("level download restarted"));
    EXPECT_TRUE(rig.JournalWith("PlayGame").empty());
    EXPECT_TRUE(rig.JournalWith("IsFarmCompleteStory").empty()) << "the continue step stops there";
}

TEST_F(ContinueVistaraTest, PlayerWithLevelsWonSeesTheOpeningAndThenGetsTasks) {
    rig.player().SetLastLevelWon(4);
    // The scripts of the first batch count as watched, so the opening is the one completion left
    // pending after Initialize.
    rig.player().SetTutorialWatched("Square", true);
    rig.player().SetTutorialWatched("batch_100.txt", true);
    rig.Initialize();
    ASSERT_EQ(rig.tutorials->pending.size(), 1u);
    EXPECT_TRUE(rig.Statuses().empty()) << "nothing before the opening ends";
    rig.tutorials->FinishAll();
    EXPECT_TRUE(rig.player().DidUserWatchTutorial("FirstTutorial_Venice"));
    EXPECT_THAT(StatusNames(), ElementsAre("clean_fountain", "fix_benches"));
}

TEST_F(ContinueVistaraTest, TheOpeningsEndAfterTheControllerIsGoneDoesNothing) {
    rig.player().SetLastLevelWon(4);
    rig.Initialize();
    ASSERT_EQ(rig.tutorials->pending.size(), 1u);
    // The copied list shares ownership of the completion, so it can still be called once the
    // controller is destroyed.
    const auto pending = rig.tutorials->pending;
    Engine::Object::DestroyImmediate(rig.root);
    // The rig's destructor destroys root unless it is null, so clearing it prevents a second
    // destruction. The controller was a component of that object, and its pointer must not be used
    // any more either.
    rig.root = nullptr;
    rig.controller = nullptr;
    pending[0]->SetCompleted();
    EXPECT_FALSE(rig.player().DidUserWatchTutorial("FirstTutorial_Venice"));
}

TEST_F(ContinueVistaraTest, AFarmWithoutIdCountsAsNotStarted) {
    // Only the controller loses its id; the rig still works with Venice, so StartedPlayer marks
    // Venice's opening as watched. The start path is taken all the same, since the controller has
    // no id to match that mark with.
    rig.controller->farmType.clear();
    rig.StartedPlayer();
    rig.Initialize();
    EXPECT_TRUE(rig.Logged("Farm controller type marked as None. "));
    EXPECT_NE(rig.Trace().find("CS:StartFarm"), std::string::npos);
}

} // namespace
} // namespace Corvella::Tillora::Testing
