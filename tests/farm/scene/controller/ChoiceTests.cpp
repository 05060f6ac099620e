// The choices of a task: what a commit costs and sends in each selection mode, the checks before a change is
// charged, and a task's scene animation run by a story script (with and without choices).

#include "ControllerTest.h"

#include "farm/scene/GenericICompletion.h"
#include "player/skus/SkuId.h"
#include "player/tools/ProductMessages.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// Base for the choice tests: a started player with 500 coins, the fountain finished and the
// benches still open. Every amount expected below is counted from those 500.
class ChoiceTest : public ControllerTest {
protected:
    ChoiceTest() {
        rig.StartPlacements();
        rig.StartedPlayer();
        rig.player().UserInventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 500), "Test", "Test",
                                         nullptr, SkuTransactionFlags::None, 0);
        rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", false)});
        rig.Initialize();
        // Setting up writes to the journal, the messenger and the analytics as well. Clearing all
        // three last lets a test compare complete lists of what its own call caused.
        rig.journal.clear();
        rig.messenger->texts.clear();
        rig.analytics->Clear();
    }
    // The fountain's options: 1 Marble (100, re-choice 60), 2 Bronze (150, 90), 3 Gold (free).
    ChoiceInfo Option(std::int32_t id) const {
        for (const ChoiceInfo& option : rig.Task("clean_fountain")->choicesList.at(0)) {
            if (option.choiceID == id) {
                // A copy, so that a test can change the task name or the old ordinal without
                // touching the rig's data. The task and group names are filled in here because the
                // controller finds the task and its location by them.
                ChoiceInfo copy = option;
                copy.taskName = "clean_fountain";
                copy.groupName = "Square";
                return copy;
            }
        }
        // A wrong number in a test ends it here instead of letting it go on with an empty option.
        throw std::out_of_range("no option");
    }
    std::vector<std::string> Events() const { return rig.analytics->EventNames(); }
};

struct CommitCase {
    std::string name;
    ChoiceSelectionMode mode;
    std::int32_t choice;
    // The option being replaced; none passes a null pointer to the commit.
    std::optional<std::int32_t> previous;
    // The look in place before the change (the old ordinal).
    std::int32_t oldOrdinal;
    bool video;
    // The balance after the commit, starting from 500.
    std::int64_t coinsAfter;
    std::vector<std::string> messages;
    std::vector<std::string> events;
    // The look saved afterwards; none: the saved looks are unchanged.
    std::optional<std::int32_t> savedState;
};

class CommitTable : public ChoiceTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitTable, ChargesAppliesAndReports) {
    const CommitCase& c = GetParam();
    // Has to be set before the commit: the mode decides which of an option's two prices applies,
    // and what is sent.
    rig.controller->CurrentChoiceSelectionMode = c.mode;
    ChoiceInfo choice = Option(c.choice);
    choice.oldOrdinal = c.oldOrdinal;
    // Plain auto makes a copy of the saved looks. A reference, like the one taken after the
    // commit, would follow the change and make the comparison with the old state pointless.
    const auto before = rig.player().VistaraState();
    std::optional<ChoiceInfo> previous;
    if (c.previous) {
        previous = Option(*c.previous);
    }
    // Success is expected in every row, even for the None mode, which changes nothing. The
    // optional lives in this scope, so the pointer to its content stays valid for the call.
    EXPECT_TRUE(rig.controller->CommitChoiceSelection(choice, previous ? &*previous : nullptr, c.video));
    EXPECT_EQ(rig.player().Coins(), c.coinsAfter);
    EXPECT_EQ(rig.messenger->texts, c.messages);
    EXPECT_EQ(Events(), c.events);
    const auto& states = rig.player().VistaraState();
    const auto it = states.find("clean_fountain");
    if (c.savedState) {
        // Stops the test before the iterator is dereferenced if no look was saved.
        ASSERT_NE(it, states.end());
        EXPECT_EQ(it->second.stateId, *c.savedState);
    } else {
        EXPECT_TRUE(states == before) << "the saved looks are unchanged";
    }
}

// Initial mode charges the first price: 500 - 100 = 400. By video nothing is charged, though the
// message still names 150. Change mode charges the new option's re-choice price, 500 - 90 = 410,
// and gives nothing back for the old one, whose 60 is just reported. A free change sends the
// re-choice message alone. Changing to the same look is charged and sends both messages, but no
// event. CustomChange charges 500 - 60 = 440 and saves the look without messages or events.
INSTANTIATE_TEST_SUITE_P(
    Modes, CommitTable,
    ::testing::Values(
        CommitCase{
            "InitialPaid",
            ChoiceSelectionMode::Initial,
            1,
            std::nullopt,
            0,
            false,
            400,
            {"VistaraChoiceSelectedMessage(Task=clean_fountain Choice=1 IsReChoice=False OldCost=0 NewCost=100)"},
            {"choice_selected"},
            1},
        CommitCase{
            "InitialByVideo",
            ChoiceSelectionMode::Initial,
            2,
            std::nullopt,
            0,
            true,
            500,
            {"VistaraChoiceSelectedMessage(Task=clean_fountain Choice=2 IsReChoice=False OldCost=0 NewCost=150)"},
            {"choice_selected"},
            2},
        CommitCase{"ChangePaid",
                   ChoiceSelectionMode::Change,
                   2,
                   1,
                   1,
                   false,
                   410,
                   {"VistaraChoiceSelectedMessage(Task=clean_fountain Choice=2 IsReChoice=True OldCost=60 NewCost=90)",
                    "VistaraRechoiceMessage(Task=clean_fountain Choice=2 IsReChoice=True OldCost=60 NewCost=90)"},
                   {"choice_selected"},
                   2},
        CommitCase{"ChangeFree",
                   ChoiceSelectionMode::Change,
                   3,
                   1,
                   1,
                   false,
                   500,
                   {"VistaraRechoiceMessage(Task=clean_fountain Choice=3 IsReChoice=True OldCost=60 NewCost=0)"},
                   {"choice_selected"},
                   3},
        CommitCase{"ChangeToTheSameLook",
                   ChoiceSelectionMode::Change,
                   2,
                   2,
                   2,
                   false,
                   410,
                   {"VistaraChoiceSelectedMessage(Task=clean_fountain Choice=2 IsReChoice=True OldCost=90 NewCost=90)",
                    "VistaraRechoiceMessage(Task=clean_fountain Choice=2 IsReChoice=True OldCost=90 NewCost=90)"},
                   {},
                   2},
        CommitCase{
            "CustomChangeOnlyStores", ChoiceSelectionMode::CustomChange, 1, std::nullopt, 0, false, 440, {}, {}, 1},
        CommitCase{"NoneDoesNothing", ChoiceSelectionMode::None, 3, std::nullopt, 0, false, 500, {}, {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Both state lines name look 1 and differ in "animated" alone, so their order matters: the plain
// one sets the scene back at once, and the animated one brings in the choice. The event carries
// the first price, 100, and the name of the mode.
TEST_F(ChoiceTest, TheFirstChoiceAnimatesTheChosenLookAndReportsIt) {
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Initial;
    ASSERT_TRUE(rig.controller->CommitChoiceSelection(Option(1), nullptr, false));
    // The preview is put back to the saved look, then the chosen look is animated in.
    EXPECT_THAT(rig.JournalWith("state"),
                ElementsAre("state Square clean_fountain=1", "state Square clean_fountain=1 animated"));
    EXPECT_EQ(rig.analytics->EventTexts(),
              std::vector<std::string>{"choice_selected(choice_id=1, choice_name=Marble, video=0, task=clean_fountain, "
                                       "location=Square, coins_cost=100, choice_mode=Initial)"});
}

TEST_F(ChoiceTest, TooFewCoinsChangesNothing) {
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Initial;
    // Leaves 500 - 450 = 50 coins, less than the 100 that option 1 costs as a first choice.
    rig.player().UserInventory().Consume(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 450), "Test", "Test",
                                         nullptr, SkuTransactionFlags::None);
    // The check and the commit have to agree: the commit refuses by itself, even if the caller has
    // not asked first.
    EXPECT_FALSE(rig.controller->IsEnoughCoinsForChoice(Option(1), false));
    EXPECT_FALSE(rig.controller->CommitChoiceSelection(Option(1), nullptr, false));
    EXPECT_EQ(rig.player().Coins(), 50);
    EXPECT_TRUE(rig.messenger->texts.empty());
    // A refused commit does not touch the scene either, so a preview would not be put back by it.
    EXPECT_TRUE(rig.JournalWith("state").empty());
}

TEST_F(ChoiceTest, AChangeOfATaskNotOnThisFarmIsRefusedBeforeAnyCharge) {
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Change;
    for (const char* task : {"open_gate", "no_such_task"}) {
        SCOPED_TRACE(task);
        // Option 2 costs 90 as a re-choice, which 500 coins cover, so the refusal comes from the
        // task and not from the price.
        ChoiceInfo foreign = Option(2);
        foreign.taskName = task;
        foreign.groupName = "Gate";
        EXPECT_FALSE(rig.controller->CommitChoiceSelection(foreign, nullptr, false));
        // Both rounds use the same player, so a charge made in the first one would still show in
        // the second.
        EXPECT_EQ(rig.player().Coins(), 500);
        EXPECT_TRUE(rig.messenger->texts.empty());
        // Looks the task up with find, which does not add an entry, to prove that no look was
        // saved under the foreign name.
        EXPECT_TRUE(rig.player().VistaraState().find(task) == rig.player().VistaraState().end());
    }
}

TEST_F(ChoiceTest, ChoiceCostsFollowTheMode) {
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Initial;
    EXPECT_EQ(rig.controller->GetCoinCost(Option(2)), 150);
    // The player has 500 coins and the option costs 150, so it is the video flag that makes the
    // answer false. Option 3 passes because its price is zero.
    EXPECT_FALSE(rig.controller->IsEnoughCoinsForChoice(Option(2), true)) << "a paid option is not for a video";
    EXPECT_TRUE(rig.controller->IsEnoughCoinsForChoice(Option(3), true));
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Change;
    EXPECT_EQ(rig.controller->GetCoinCost(Option(2)), 90);
}

TEST_F(ChoiceTest, CancellingAReChoicePutsTheSavedLooksBack) {
    // The saved look, 2, differs from the option being cancelled, 1, so the state line shows which
    // of them the controller goes back to. It is set without animation.
    rig.player().AddVistaraSafe(StateData("clean_fountain", 2));
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Change;
    ChoiceInfo choice = Option(1);
    rig.controller->CancelChoiceSelection(&choice);
    EXPECT_THAT(rig.JournalWith("state"), ElementsAre("state Square clean_fountain=2"));
    EXPECT_TRUE(rig.Logged("Cancel re-choice"));
}

// --- a prepared task run by a story script ---

class PreparedTaskTest : public ChoiceTest {
protected:
    // How often the story script was told to go on. A counter and not a flag, so that a double
    // release shows up as 2.
    int completions = 0;
    // Makes a new completion on each call, all of them adding to the same counter.
    std::shared_ptr<ICompletionAware> Completion() {
        return std::make_shared<GenericICompletion>([this] { ++completions; });
    }
};

// The script asks to wait, yet an unknown name must release it at once: no animation will come
// that could do so later.
TEST_F(PreparedTaskTest, AnUnknownTaskIsLoggedAndTheScriptGoesOn) {
    rig.controller->RunPreparedTask("no_such_task", Completion(), true);
    EXPECT_TRUE(rig.Logged("Task with id no_such_task was not found"));
    EXPECT_EQ(completions, 1);
}

TEST_F(PreparedTaskTest, ATaskWithoutChoicesTakesItsNewLookAndIsSaved) {
    // Keeps the completion of an animated change in the location's pending list, so the test
    // decides when the animation ends.
    rig.Location("Square").holdAnimations = true;
    rig.controller->RunPreparedTask("fix_benches", Completion(), true);
    EXPECT_THAT(rig.JournalWith("state"), ElementsAre("state Square fix_benches=1 animated"));
    // Read while the animation is still held: the new look is saved without waiting for it, so
    // leaving in the middle does not lose the task's result.
    EXPECT_EQ(rig.player().VistaraState().find("fix_benches")->second.stateId, 1);
    EXPECT_EQ(completions, 0) << "waits for the animation";
    // Ending the animation by hand is what releases the script; at(0) throws if nothing is
    // pending.
    rig.Location("Square").pending.at(0)->SetCompleted();
    EXPECT_EQ(completions, 1);
}

// The last argument says whether the script waits for the animation. With false it goes on during
// the call, and nothing is left pending on the location even though animations are held.
TEST_F(PreparedTaskTest, WithoutWaitingTheScriptGoesOnAtOnce) {
    rig.Location("Square").holdAnimations = true;
    rig.controller->RunPreparedTask("fix_benches", Completion(), false);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(rig.Location("Square").pending.empty());
}

TEST_F(PreparedTaskTest, AnObjectMissingFromTheSceneIsStillSavedAndTheScriptGoesOn) {
    // Every location but Square, which holds the benches. The task is still known to the data, but
    // its object has no place in the scene.
    std::vector<LocationBehaviourPtr> others;
    for (const auto& location : rig.locations) {
        if (location->Id() != "Square") {
            others.push_back(location);
        }
    }
    rig.content->SetLocations(&others);
    rig.controller->RunPreparedTask("fix_benches", Completion(), true);
    EXPECT_TRUE(rig.JournalWith("state").empty());
    // The player's progress does not depend on the scene: the look is saved although no state line
    // was written, and the waiting script is released.
    EXPECT_EQ(rig.player().VistaraState().find("fix_benches")->second.stateId, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(rig.Logged("fix_benches is not present"));
}

TEST_F(ChoiceTest, APreviewShowsTheLookOnTheTasksLocationAndAFirstCommitPutsTheSavedLookBackFirst) {
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Initial;
    // The first preview finds the location through the task, the second is given it by name. Both
    // set the look without animation.
    rig.controller->ShowChoicePreview(Option(2));
    rig.controller->ShowChoicePreviewForLocation(Option(1), "Square");
    EXPECT_THAT(rig.JournalWith("state"),
                ElementsAre("state Square clean_fountain=2", "state Square clean_fountain=1"));
    rig.journal.clear();
    // Saves look 0 after the previews, so that putting back the saved look (0) can be told apart
    // from the last preview (1) and from the option committed next (3).
    rig.player().AddVistaraSafe(TilloraShared::Objects::StateData("clean_fountain", 0));
    ASSERT_TRUE(rig.controller->CommitChoiceSelection(Option(3), nullptr, false));
    // Guards the call to front, which is undefined on an empty list.
    ASSERT_FALSE(rig.JournalWith("state").empty());
    EXPECT_EQ(rig.JournalWith("state").front(), "state Square clean_fountain=0") << "the preview is undone first";
}

// The choices popup is queued on the placements; when it cannot show (here: no popup manager), its action ends
// and the story goes on instead of waiting for a choice that cannot come. No option is taken for the player.
TEST_F(PreparedTaskTest, ATaskWithChoicesQueuesTheChoicesPopupAndAPopupThatCannotShowLetsTheStoryGoOn) {
    int popupsAsked = 0;
    // The count proves that the popup's action really started: it asks for the open popups before
    // it tries to show its own. The empty list also means there is no task list to hide.
    rig.services->ChoicePopup.ActivePopups = [&] {
        ++popupsAsked;
        return std::vector<Popups::PopupID>{};
    };
    rig.services->ChoicePopup.HidePopup = [](Popups::PopupID, bool) {};
    rig.controller->RunPreparedTask("clean_fountain", Completion(), true);
    EXPECT_EQ(completions, 0) << "the script waits while the popup is queued";
    // RunPreparedTask has just queued the action. It runs during this pump, fails to show the
    // popup, and ends the script's wait.
    rig.Pump();
    EXPECT_EQ(popupsAsked, 1) << "the choices popup's action ran from the placement queue";
    // The test does not set the mode itself; running a prepared task with choices does.
    EXPECT_EQ(rig.controller->CurrentChoiceSelectionMode, ChoiceSelectionMode::Initial);
    EXPECT_TRUE(rig.JournalWith("state").empty()) << "no option is taken without the player";
    EXPECT_EQ(rig.player().Coins(), 500);
    EXPECT_EQ(completions, 1) << "the story goes on";
    EXPECT_TRUE(rig.Logged("The choices of clean_fountain closed without a choice"));
    // A commit arriving later has no story left to release.
    ASSERT_TRUE(rig.controller->CommitChoiceSelection(Option(3), nullptr, false));
    // The completion was used up when the popup ended without a choice, so the late commit
    // succeeds but does not release the script twice.
    EXPECT_EQ(completions, 1);
}

TEST_F(PreparedTaskTest, WithAChoicesPopupTheScriptWaitsForTheCommit) {
    std::vector<std::string> shown;
    // With this callback set, the popup is asked for during RunPreparedTask itself and no pump is
    // needed. It records the request and shows nothing, so the script stays waiting.
    rig.services->ShowChoicesPopup = [&](const TasksInfoData::TaskPtr& task, ChoiceSelectionMode mode, std::int32_t) {
        shown.push_back(task->name + " " + ToString(mode));
    };
    rig.controller->RunPreparedTask("clean_fountain", Completion(), true);
    EXPECT_THAT(shown, ElementsAre("clean_fountain Initial"));
    EXPECT_EQ(completions, 0);
    // The commit is what lets the script go on here, in contrast to the popup that could not show.
    // It also charges the first price: 500 - 100 = 400.
    ASSERT_TRUE(rig.controller->CommitChoiceSelection(Option(1), nullptr, false));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rig.player().Coins(), 400);
}

} // namespace
} // namespace Corvella::Tillora::Testing
