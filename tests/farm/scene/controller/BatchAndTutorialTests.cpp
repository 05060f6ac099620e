// New batches with their story scripts (location pre-script, then the batch script, the tasks at the end),
// the busy placement queue, and the tutorials after a level.

#include "ControllerTest.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// Keeps the default placement queue busy until it is released.
class BlockingAction final : public IAsyncAction<> {
public:
    // Hands out the task of the completion source, so the action counts as running until a test
    // sets the result on done.
    Task<> InvokeAsync(CancellationToken) override { return done.Task(); }
    std::string ToString() const override { return "BlockingAction"; }
    TaskCompletionSource<> done;
};

class BatchScriptsTest : public ControllerTest {
protected:
    // Placements are not started and the controller is not initialized here. The tests differ in
    // that order: starting the queues first gives an idle queue, leaving them out gives a busy
    // one.
    BatchScriptsTest() {
        rig.StartedPlayer();
        // The first batch opens: Square's pre-script and the batch-100 script are still to be seen.
    }
    // A line that is not in the journal gives the journal's size, which is larger than any real
    // position. An order check with a later line therefore needs a count of that line beside it to
    // prove that it is there.
    std::size_t Index(const std::string& line) const {
        const auto it = std::find(rig.journal.begin(), rig.journal.end(), line);
        return static_cast<std::size_t>(it - rig.journal.begin());
    }
    // Compares whole lines, unlike the prefix search of JournalWith.
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(rig.journal.begin(), rig.journal.end(), line));
    }
};

TEST_F(BatchScriptsTest, RunsThePreScriptThenTheBatchScriptAndAddsTheTasksAtTheEnd) {
    rig.StartPlacements();
    rig.Initialize();
    // The steps are searched as one unbroken piece of the trace, so an extra step between them
    // fails the test as much as an absent one.
    EXPECT_NE(
        rig.Trace().find("CTAT:isNewBatch=True,newGroupName=Square,newBatch=100|CTAT:1|CTAT:2|CTAT:3|CTAT:4|CTAT:6"),
        std::string::npos)
        << rig.Trace();
    EXPECT_EQ(rig.controller->BatchInRun(), 100);
    ASSERT_THAT(rig.JournalWith("tutorial"), ElementsAre("tutorial Square Square_pre.txt"));
    EXPECT_TRUE(rig.Statuses().empty()) << "the tasks wait for the scripts";

    // Takes the run through both scripts: ending the pre-script starts the batch script, and
    // ending that one adds the tasks. The two statuses are there before the queue is pumped.
    rig.tutorials->FinishAll();
    EXPECT_THAT(rig.JournalWith("tutorial"),
                ElementsAre("tutorial Square Square_pre.txt", "tutorial batch_100.txt batch_100.txt"));
    ASSERT_EQ(rig.Statuses().size(), 2u);
    // The closing step goes through the placement queue, so it shows up in the journal after a
    // pump.
    rig.Pump();
    EXPECT_EQ(Count("placement SetCompletedEnd"), 1);
    EXPECT_LT(Index("tutorial batch_100.txt batch_100.txt"), Index("placement SetCompletedEnd"));
    EXPECT_EQ(Count("story exit"), 1);
}

// The batch stays in run while its pre-script is pending. Asking again must neither start the
// scripts a second time nor add the tasks ahead of them.
TEST_F(BatchScriptsTest, ASecondAskForTheRunningBatchAddsNothing) {
    rig.StartPlacements();
    rig.Initialize();
    ASSERT_EQ(rig.controller->BatchInRun(), 100);
    // Asked once more while its scripts run.
    rig.controller->ContinueVistara();
    EXPECT_NE(rig.Trace().find("CTAT:7"), std::string::npos) << rig.Trace();
    EXPECT_TRUE(rig.Statuses().empty());
}

TEST_F(BatchScriptsTest, ABusyQueueAddsTheTasksAtOnceWithoutTheScripts) {
    // The placement queues have not started: they count as busy, and the continue step waits behind them.
    rig.Initialize();
    // Proves that initializing added no tasks, so the two statuses found later come from
    // ContinueVistara.
    ASSERT_TRUE(rig.Statuses().empty());
    rig.controller->ContinueVistara();
    EXPECT_NE(rig.Trace().find("CTAT:6|RTS:2"), std::string::npos) << rig.Trace();
    EXPECT_TRUE(rig.JournalWith("tutorial").empty());
    EXPECT_EQ(rig.Statuses().size(), 2u);
    // With the tasks added the batch is over, and -1 means that no batch is in run.
    EXPECT_EQ(rig.controller->BatchInRun(), -1);
    // "SetCompletedEnd" waits behind everything queued.
    EXPECT_EQ(Count("placement SetCompletedEnd"), 0);
    // Starting the queues works off what has piled up, and the closing step turns up exactly once.
    rig.StartPlacements();
    EXPECT_EQ(Count("placement SetCompletedEnd"), 1);
}

TEST_F(BatchScriptsTest, AForcedRunWhileBusyEndsTheBatchOnce) {
    rig.StartPlacements();
    rig.Initialize();
    // One pending tutorial, the pre-script, shows that the sequence is under way before the queue
    // is blocked.
    ASSERT_EQ(rig.tutorials->pending.size(), 1u);
    auto blocker = std::make_shared<BlockingAction>();
    rig.placements->Invoke(blocker, 0);
    // The pump lets the queue take up the blocker; the busy check after it guards the premise of
    // the whole test.
    rig.Pump();
    ASSERT_TRUE(rig.placements->IsBusy());

    rig.controller->RunTutorialSeqAppStart();
    EXPECT_NE(rig.Trace().find("RTS:2"), std::string::npos);
    EXPECT_EQ(rig.Statuses().size(), 2u) << "the end came at once";
    // The restarted sequence runs its scripts to the end without ending the batch again.
    rig.tutorials->FinishAll();
    // The blocker is released last. Steps queued behind it come through now, so a second ending of
    // the batch would raise the counts below to 2.
    blocker->done.TrySetResult();
    rig.Pump();
    EXPECT_EQ(Count("placement SetCompletedEnd"), 1);
    EXPECT_EQ(Count("story exit"), 1);
}

// The controller has not been initialized, so there is no sequence yet: the call returns false and
// its trace holds a single entry.
TEST_F(BatchScriptsTest, WithoutASequenceThereIsNothingToRun) {
    EXPECT_FALSE(rig.controller->RunTutorialSeq(true));
    EXPECT_EQ(rig.Trace(), "RTS:1");
}

TEST_F(BatchScriptsTest, ALocationWithoutPreScriptIsMarkedSkipped) {
    // Harbor opens next; its pre-script is removed from the data for this case.
    rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", true)});
    for (const auto& location : rig.farmData->LocationsDataList()) {
        if (location->LocationId() == "Harbor") {
            // The list hands out const locations, so the cast is needed to write to this rig's
            // data. The pre-script is also kept in the group of the same name, and the loop below
            // clears it there too.
            const_cast<LocationData_SO&>(*location)._locationPreScript = nullptr;
        }
    }
    for (const auto& group : rig.data->groups) {
        if (group->name == "Harbor") {
            group->preScript = nullptr;
        }
    }
    // With the batch script already watched and no pre-script, nothing is left to wait for: the
    // whole sequence ends inside Initialize, without FinishAll.
    rig.player().SetTutorialWatched("batch_101.txt", true);
    rig.StartPlacements();
    rig.Initialize();
    EXPECT_NE(rig.Trace().find("CTAT:1|CTAT:!2|CTAT:3|CTAT:!4|CTAT:5"), std::string::npos) << rig.Trace();
    EXPECT_THAT(rig.JournalWith("skipped"), ElementsAre("skipped Harbor"));
    // The two finished tasks set above plus the two of the new batch.
    EXPECT_EQ(rig.Statuses().size(), 4u);
}

// --- tutorials after a level ---

struct PostLevelCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    std::string name;
    std::int32_t level;
    GameMode mode;
    bool tasksStrategy;
    std::vector<std::string> alreadySeen;
    // The expected journal lines in order, after the filter in the test body; lines of other kinds
    // are not compared.
    std::vector<std::string> journal;
    std::vector<std::string> events;
    // Compared in both directions: a false here also proves that the error was not logged.
    bool missingTasksError;
};

class PostLevelTutorials : public ControllerTest, public ::testing::WithParamInterface<PostLevelCase> {};

// The level, the game mode, the strategies and the seen marks all have to be in place before
// TutorialCheckRun, which makes its choice from them in one call.
TEST_P(PostLevelTutorials, RunForTheirLevel) {
    const PostLevelCase& c = GetParam();
    rig.player().SetLastLevelWon(c.level);
    rig.gameManager->mode = c.mode;
    if (c.tasksStrategy) {
        rig.tutorials->inGame.insert("Tasks");
    }
    for (const auto& seen : c.alreadySeen) {
        // Marking a tutorial here must not write a "seen" line itself, since the rows for
        // tutorials already seen expect an empty journal.
        rig.player().SetTutorialWatched(seen, true);
    }
    rig.controller->TutorialCheckRun();
    std::vector<std::string> lines;
    for (const auto& line : rig.journal) {
        // "tutorial", "in-game" and "seen" match as prefixes because a name follows them; "save"
        // has to be the whole line.
        if (line.rfind("tutorial", 0) == 0 || line.rfind("in-game", 0) == 0 || line.rfind("seen", 0) == 0 ||
            line == "save") {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, c.journal);
    EXPECT_EQ(rig.analytics->EventTexts(), c.events);
    EXPECT_EQ(rig.Logged("Couldn't find 'Tasks' tutorial!"), c.missingTasksError);
}

// The one event expected by the rows in which a tutorial is due.
const std::string Opening = "opening_tutorial(loading_funnel_id=funnel-1, deep_link=)";

// Most rows differ from a neighbour in one thing. At level 5 the seen mark that counts is
// "PostLevel1", while the tutorial started is "Tasks". With no "Tasks" strategy the event is still
// sent and the player still saved, but nothing is marked as seen and the error is logged. Level 2
// starts "PostLevel2" and writes no save line. Level 3 and the Word mode give nothing.
INSTANTIATE_TEST_SUITE_P(
    Levels, PostLevelTutorials,
    ::testing::Values(PostLevelCase{"TasksTutorialAtLevel5",
                                    5,
                                    GameMode::Vistara,
                                    true,
                                    {},
                                    {"in-game tutorial Tasks", "seen Tasks", "save"},
                                    {Opening},
                                    false},
                      PostLevelCase{"TasksStrategyMissing", 5, GameMode::Vistara, false, {}, {"save"}, {Opening}, true},
                      PostLevelCase{"PostLevel1AlreadySeen", 5, GameMode::Vistara, true, {"PostLevel1"}, {}, {}, false},
                      PostLevelCase{"NotOnTheFarm", 5, GameMode::Word, true, {}, {}, {}, false},
                      PostLevelCase{
                          "PostLevel2", 2, GameMode::Vistara, false, {}, {"tutorial PostLevel2"}, {Opening}, false},
                      PostLevelCase{"PostLevel2Seen", 2, GameMode::Vistara, false, {"PostLevel2"}, {}, {}, false},
                      PostLevelCase{"OtherLevels", 3, GameMode::Vistara, true, {}, {}, {}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ControllerTest, WithoutATutorialControllerThePostLevelTutorialsAreSkipped) {
    rig.tutorialsPresent = false;
    // Level 5 would send an event if a tutorial controller were there, so the empty event list
    // below means something.
    rig.player().SetLastLevelWon(5);
    rig.controller->TutorialCheckRun();
    EXPECT_TRUE(rig.Logged("AM.TutorialController is null"));
    EXPECT_TRUE(rig.analytics->EventNames().empty());
}

TEST_F(ControllerTest, ReturningToTheFarmRunsThePostLevelTutorialsBeforeTheContinueStep) {
    rig.StartPlacements();
    rig.StartedPlayer(2);
    rig.SetStatuses({rig.Status("clean_fountain", false)});
    rig.controller->ReturnToPlayVistara();
    // With fewer than two lines, front and back would be the same line or, on an empty journal,
    // undefined behaviour.
    ASSERT_GE(rig.journal.size(), 2u);
    EXPECT_EQ(rig.journal.front(), "tutorial PostLevel2");
    EXPECT_EQ(rig.journal.back(), "IsFarmCompleteStory Venice");
}

} // namespace
} // namespace Corvella::Tillora::Testing
