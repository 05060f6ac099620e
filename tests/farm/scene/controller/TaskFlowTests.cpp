// Buying a task (shovels, out of shovels, video) and the completion sequence: the save, the placements and
// messages in order, exactly one task-completed message, and "task_ended".

#include "ControllerTest.h"

#include "features/framework/product/FlowMessages.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// Buys a task through the controller and checks the effects of the purchase and of its completion.
// A purchase closes the popups, takes the shovels unless it is by video, and starts a story run
// that the fake novel controller records. The run stays open until the test fires its completion,
// which sets off the save, the placements and the messages; pumping frames lets the queued
// placements run. Their order is read from the one journal shared by the rig's fakes. Statuses and
// Initialize come before the purchase.
class TaskFlowTest : public ControllerTest {
protected:
    TaskFlowTest() {
        rig.StartPlacements();
        rig.StartedPlayer();
    }

    // Adds to the inventory as a plain item with no transaction flags. Call it before buying:
    // fix_benches costs 2 and clean_fountain 1, and with too few the purchase only opens the
    // popup.
    void GiveShovels(std::int64_t amount) {
        rig.player().UserInventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Shovel), amount), "Test", "Test",
                                         nullptr, SkuTransactionFlags::None, 0);
    }
    // Buys the task and ends its story run.
    void BuyAndFinish(const std::string& task, bool byVideo = false) {
        const auto info = rig.Task(task);
        if (byVideo) {
            rig.controller->UserSelectedCompleteTaskForWatchingVideo(info, "test");
        } else {
            rig.controller->UserSelectedCompleteTaskInExchangeForShovels(info, "test");
        }
        // A failed ASSERT leaves this helper only, not the calling test, but it keeps back() below
        // from running on an empty list.
        ASSERT_FALSE(rig.novel->runs.empty());
        // Cleared between the purchase and the end of the story, so that Sequence starts with the
        // first effect of the completion.
        rig.journal.clear();
        rig.novel->runs.back().completion->SetCompleted();
        // Placements run from a queue, so without pumping their lines would be missing from the
        // journal.
        rig.Pump();
    }
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const auto& line : rig.journal) {
            // Saves and pushes must match whole; placements and messages match by their start.
            // "placement SetCompletedEnd" is kept, while "popups CloseAll" and state lines are
            // dropped.
            if (line == "save" || line == "push" || line.rfind("placement", 0) == 0 || line.rfind("message", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
    // Gives the first event of that name with its parameters, or an empty text if none was sent,
    // which tests use to check absence. The added bracket keeps a name from matching a longer one
    // that begins the same way.
    std::string EventText(const std::string& name) const {
        for (const auto& text : rig.analytics->EventTexts()) {
            if (text.rfind(name + "(", 0) == 0) {
                return text;
            }
        }
        return {};
    }
};

TEST_F(TaskFlowTest, BuyingTakesTheShovelsAndRunsTheTask) {
    GiveShovels(3);
    rig.SetStatuses({rig.Status("clean_fountain", false), rig.Status("fix_benches", false)});
    rig.Initialize();
    int selected = 0;
    auto subscription = rig.controller->TaskSelectedEvent.Subscribe([&] { ++selected; });
    rig.controller->UserSelectedCompleteTaskInExchangeForShovels(rig.Task("fix_benches"), "tasks_popup");
    EXPECT_EQ(rig.player().Shovels(), 1) << "fix_benches costs 2";
    ASSERT_EQ(rig.novel->runs.size(), 1u);
    // The script is named by location and task, joined with a dot.
    EXPECT_EQ(rig.novel->runs[0].name, "Square.fix_benches");
    // Nothing has ended the recorded run, so the task still counts as running.
    EXPECT_TRUE(rig.controller->IsScriptRunning());
    EXPECT_EQ(rig.controller->RunningTask(), rig.Task("fix_benches"));
    EXPECT_EQ(rig.player().LastBatch(), 100);
    EXPECT_EQ(selected, 1);
    EXPECT_THAT(rig.JournalWith("popups"), ElementsAre("popups CloseAll"));
    EXPECT_NE(EventText("task_started"), "");
}

TEST_F(TaskFlowTest, OutOfShovelsOpensThePopupAndStartsNothing) {
    rig.SetStatuses({rig.Status("clean_fountain", false)});
    rig.Initialize();
    rig.controller->UserSelectedCompleteTaskInExchangeForShovels(rig.Task("clean_fountain"), "tasks_popup");
    // The space in the prefix matters: "popup" alone would also match "popups CloseAll".
    EXPECT_THAT(rig.JournalWith("popup "), ElementsAre("popup 32 out_of_shovels UserSelectedTask::UserSelectedTask"));
    EXPECT_EQ(EventText("no_shovels_dialog"), "no_shovels_dialog(task_info=clean_fountain)");
    // The player holds no shovels and clean_fountain costs 1, so 1 is needed.
    EXPECT_EQ(rig.controller->ShovelsNeed(), 1);
    EXPECT_TRUE(rig.novel->runs.empty());
    EXPECT_FALSE(rig.controller->IsScriptRunning());
    EXPECT_FALSE(rig.Statuses()[0].isCompleted);
}

TEST_F(TaskFlowTest, ByVideoTheTaskIsFreeAndReportedAsSuch) {
    rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", false)});
    rig.Initialize();
    BuyAndFinish("fix_benches", true);
    // No shovels were given, so the purchase went through with a balance of 0 and did not push it
    // below that.
    EXPECT_EQ(rig.player().Shovels(), 0);
    // The event still carries the normal price of 2 although nothing was paid; is_rv=True is what
    // marks the free run.
    EXPECT_EQ(EventText("task_ended"),
              "task_ended(task_info=fix_benches, task_ordinal=2, location=Square, shovels_cost=2, is_rv=True)");
}

TEST_F(TaskFlowTest, AMissingTaskIsLoggedAndClosesThePopups) {
    rig.Initialize();
    rig.controller->UserSelectedCompleteTaskInExchangeForShovels(nullptr, "tasks_popup");
    EXPECT_TRUE(rig.Logged("Failed to run UserSelectedTask. Source:tasks_popup. Reason: Player==null:False, task= , "
                           "taskInfo.taskGroup == nullTrue"));
    // The popups close on the failure path too, so the player is not left in a popup whose choice
    // did nothing.
    EXPECT_THAT(rig.JournalWith("popups"), ElementsAre("popups CloseAll"));
}

// One purchase and its expected trail. The tasks in done and open form the statuses before it, and
// task has to be one of the open ones. The name becomes part of the test's name, so it must be
// unique and use only letters and digits.
struct CompletionCase {
    std::string name;
    std::vector<std::string> done;
    std::vector<std::string> open;
    bool outOfContent;
    std::string task;
    std::vector<std::string> sequence;
};

class CompletionSequence : public TaskFlowTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionSequence, RunsInOrderWithOneTaskCompletedMessage) {
    const CompletionCase& c = GetParam();
    GiveShovels(10);
    std::vector<TaskStatus> statuses;
    for (const auto& task : c.done) {
        statuses.push_back(rig.Status(task, true));
    }
    for (const auto& task : c.open) {
        statuses.push_back(rig.Status(task, false));
    }
    rig.SetStatuses(statuses);
    // Set before Initialize so that the whole run, from the start to the completion, sees the same
    // answer.
    rig.outOfContent = c.outOfContent;
    rig.Initialize();
    std::vector<std::string> completed;
    auto subscription = rig.controller->TaskCompletedEvent.Subscribe(
        [&](const TasksInfoData::TaskPtr& task) { completed.push_back(task->name); });
    BuyAndFinish(c.task);
    EXPECT_EQ(Sequence(), c.sequence);
    // The messenger keeps its own list, which clearing the journal does not touch, so this counts
    // from the creation of the rig: no early message during the purchase, and no second one after
    // it.
    EXPECT_EQ(rig.messenger->Count<VistaraTaskCompletedMessage>(), 1);
    EXPECT_THAT(completed, ElementsAre(c.task));
    EXPECT_FALSE(rig.controller->IsScriptRunning());
    EXPECT_EQ(rig.controller->RunningTask(), nullptr);
    // The end-of-content event must be sent in the case that is out of content and in no other.
    EXPECT_EQ(EventText("end_of_content") != "", c.outOfContent);
}

// In the first two cases a task of Square stays open, so the sequence ends without a location
// step; clean_fountain adds ChoiceSelected as it has choices. Finishing Square puts the location
// message and placement in the place of SetCompletedEnd, and running out of content adds two more
// lines after the task message. For light_lanterns, SetCompletedEnd comes after the task message,
// not before it as in the ordinary case.
INSTANTIATE_TEST_SUITE_P(
    Tasks, CompletionSequence,
    ::testing::Values(CompletionCase{"Ordinary",
                                     {},
                                     {"clean_fountain", "fix_benches"},
                                     false,
                                     "fix_benches",
                                     {"save", "push", "placement TaskCompleted fix_benches",
                                      "placement SetCompletedEnd", "message VistaraTaskCompletedMessage"}},
                      CompletionCase{"WithChoices",
                                     {},
                                     {"clean_fountain", "fix_benches"},
                                     false,
                                     "clean_fountain",
                                     {"save", "push", "placement TaskCompleted clean_fountain",
                                      "placement ChoiceSelected", "placement SetCompletedEnd",
                                      "message VistaraTaskCompletedMessage"}},
                      CompletionCase{"LastOfItsLocation",
                                     {"clean_fountain"},
                                     {"fix_benches"},
                                     false,
                                     "fix_benches",
                                     {"save", "push", "placement TaskCompleted fix_benches",
                                      "message VistaraLocationCompletedMessage", "placement LocationCompleted Square",
                                      "message VistaraTaskCompletedMessage"}},
                      CompletionCase{"LastOfItsLocationOutOfContent",
                                     {"clean_fountain"},
                                     {"fix_benches"},
                                     true,
                                     "fix_benches",
                                     {"save", "push", "placement TaskCompleted fix_benches",
                                      "message VistaraLocationCompletedMessage", "placement LocationCompleted Square",
                                      "message VistaraTaskCompletedMessage",
                                      "message VistaraLocationCompleteSequenceEndedMessage", "placement OutOfContent"}},
                      CompletionCase{"SubLocation",
                                     {"clean_fountain", "fix_benches", "repair_pier", "plant_flowers", "paint_boats"},
                                     {"light_lanterns"},
                                     false,
                                     "light_lanterns",
                                     {"save", "push", "placement TaskCompleted light_lanterns",
                                      "placement ChoiceSelected", "placement SubLocationCompleted Palace",
                                      "message VistaraTaskCompletedMessage", "placement SetCompletedEnd"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TaskFlowTest, TheEndOfContentEventNamesTheTask) {
    GiveShovels(5);
    rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", false)});
    rig.outOfContent = true;
    rig.Initialize();
    BuyAndFinish("fix_benches");
    EXPECT_EQ(EventText("end_of_content"), "end_of_content(task_info=fix_benches, task_ordinal=2, location=Square)");
    // The counterpart of the video test: the same task and price, but is_rv=False because shovels
    // paid for it.
    EXPECT_EQ(EventText("task_ended"),
              "task_ended(task_info=fix_benches, task_ordinal=2, location=Square, shovels_cost=2, is_rv=False)");
}

TEST_F(TaskFlowTest, AfterTheLastTaskOfALocationTheNextBatchOpens) {
    GiveShovels(5);
    rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", false)});
    rig.Initialize();
    BuyAndFinish("fix_benches");
    // Trace holds the last continue step, which is the one after the purchase and not the one from
    // Initialize. With both tasks of Square done, it moves on to Harbor.
    EXPECT_NE(rig.Trace().find("newGroupName=Harbor"), std::string::npos);
}

} // namespace
} // namespace Corvella::Tillora::Testing
