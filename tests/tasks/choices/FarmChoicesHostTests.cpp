// The popup's view of a real farm controller on the built-in farm: the saved looks of the task's location only,
// the looks shown on that location, previews, cancel and a paid commit.

#include "farm/scene/controller/ControllerTest.h"

#include "tasks/choices/FarmChoicesHost.h"

#include "player/skus/SkuId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using TilloraShared::Objects::StateData;

// The host is built over the rig's finished controller and holds no farm data the tests set up
// themselves, so saved looks go into the player and results are read back from the rig's journal.
class FarmChoicesHostTest : public ControllerTest {
protected:
    FarmChoicesHostTest() {
        rig.StartPlacements();
        rig.StartedPlayer();
        rig.player().UserInventory().Add(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 500), "Test", "Test",
                                         nullptr, SkuTransactionFlags::None, 0);
        rig.SetStatuses({rig.Status("clean_fountain", true), rig.Status("fix_benches", true)});
        // Two of these saved looks belong to the location "Square". The third, repair_pier, does
        // not, so it is the one a correct location filter has to drop.
        rig.player().AddVistaraSafe(StateData("clean_fountain", 2));
        rig.player().AddVistaraSafe(StateData("fix_benches", 1));
        rig.player().AddVistaraSafe(StateData("repair_pier", 0));
        rig.Initialize();
        // Drops whatever setup has logged, so the exact journal matches in the tests see only what
        // the host's calls caused.
        rig.journal.clear();
        host = std::make_unique<FarmChoicesHost>(*rig.controller, rig.controller->ControllerServices());
    }
    // Ids count from 1: id 3 reads index 2, and id 0 would wrap to a huge index and make at()
    // throw. The result is a copy, so filling in the task and group names leaves the rig's task
    // unchanged.
    ChoiceInfo Option(std::int32_t id) const {
        ChoiceInfo option = rig.Task("clean_fountain")->choicesList.at(0).at(static_cast<std::size_t>(id - 1));
        option.taskName = "clean_fountain";
        option.groupName = "Square";
        return option;
    }

    std::unique_ptr<FarmChoicesHost> host;
};

std::vector<std::string> Texts(const std::vector<StateData>& states) {
    std::vector<std::string> texts;
    for (const StateData& state : states) {
        texts.push_back(state.objId + "=" + std::to_string(state.stateId));
    }
    return texts;
}

TEST_F(FarmChoicesHostTest, TheTasksLocationHoldsTheSavedLooksOfItsObjectsOnly) {
    // An index left at -1 would become a huge value in the cast below, and at() would throw
    // instead of reading a wrong location.
    std::int32_t index = -1;
    std::vector<StateData> states;
    ASSERT_TRUE(host->TryGetLocationStates(*rig.Task("clean_fountain"), index, states));
    EXPECT_EQ(rig.locations.at(static_cast<std::size_t>(index))->Id(), "Square");
    EXPECT_THAT(Texts(states), UnorderedElementsAre("clean_fountain=2", "fix_benches=1"));
    EXPECT_THAT(Texts(host->SavedStates()), UnorderedElementsAre("clean_fountain=2", "fix_benches=1", "repair_pier=0"));

    host->SetLocationState(index, StateData("fix_benches", 1));
    // Index 99 names no location and must be ignored. ElementsAre demands exactly one entry, so a
    // second state line would fail the test.
    host->SetLocationState(99, StateData("fix_benches", 1));
    EXPECT_THAT(rig.JournalWith("state"), ElementsAre("state Square fix_benches=1"));
}

TEST_F(FarmChoicesHostTest, ATaskOfNoLoadedLocationIsNotFound) {
    TaskInfo stranger;
    stranger.name = "no_such_task";
    std::int32_t index = -1;
    std::vector<StateData> states;
    EXPECT_FALSE(host->TryGetLocationStates(stranger, index, states));
}

TEST_F(FarmChoicesHostTest, PreviewCancelAndCommitGoToTheFarm) {
    rig.controller->CurrentChoiceSelectionMode = ChoiceSelectionMode::Change;
    EXPECT_EQ(host->CurrentChoiceSelectionMode(), ChoiceSelectionMode::Change);
    const ChoiceInfo marble = Option(1);
    host->ShowChoicePreview(marble);
    host->CancelChoiceSelection(&marble);
    const std::vector<std::string> shown = rig.JournalWith("state");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "state Square clean_fountain=1") << "the preview";
    // The preview comes first, but cancel may restore the looks in either order. It restores all
    // of Square, including fix_benches, which the preview never touched.
    EXPECT_THAT(std::vector<std::string>(shown.begin() + 1, shown.end()),
                UnorderedElementsAre("state Square clean_fountain=2", "state Square fix_benches=1"))
        << "cancel shows the saved looks again";
    EXPECT_TRUE(host->IsEnoughCoinsForChoice(Option(1), false));
    // The player moves from option 3 to option 1 and pays for the change: 500 coins at the start
    // less 440 left is a price of 60.
    const ChoiceInfo previous = Option(3);
    ASSERT_TRUE(host->CommitChoiceSelection(Option(1), &previous, false));
    EXPECT_EQ(rig.player().Coins(), 440) << "the re-choice price";
    EXPECT_EQ(rig.player().VistaraState().find("clean_fountain")->second.stateId, 1);
    EXPECT_EQ(host->CompletedTasks(), rig.player().CompletedTasks());
}

} // namespace
} // namespace Corvella::Tillora::Testing
