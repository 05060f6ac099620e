// Taps on the tiles: the 0.1-s gap, the preview on the farm (and, in a change, the other objects of the
// location shown as saved), the glow and the name of the chosen tile, the first-choice tutorial, and a kept
// popup starting each showing clean.

#include "ChoicesPopupFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tile index 1 carries choice ID 2. The loop visits every tile, so a glow or name shown on a
// second tile fails as well.
TEST_F(ChoicesPopupTest, ATapPreviewsTheOptionAndGlowsAndNamesOnlyItsTile) {
    Open(ChoiceSelectionMode::Initial);
    EXPECT_FALSE(popup->_okButton->Interactable()) << "OK waits for a choice";
    Tap(1);
    EXPECT_THAT(Lines("preview"), ElementsAre("preview clean_fountain=2"));
    EXPECT_EQ(popup->SelectedChoice()->choiceID, 2);
    EXPECT_TRUE(popup->_okButton->Interactable());
    for (std::size_t i = 0; i < popup->Tiles().size(); ++i) {
        const bool chosen = i == 1;
        EXPECT_EQ(Tile(i)._selectedGoldEffectObj->ActiveSelf(), chosen) << i;
        EXPECT_EQ(Tile(i).NameShown(), chosen) << i;
    }
    EXPECT_THAT(Lines("state"), IsEmpty()) << "a first choice leaves the other objects alone";
}

TEST_F(ChoicesPopupTest, OptionsThatLeaveTheirTaskToTheTaskPreviewAndCommitOnIt) {
    // As the farm's task data gives them.
    ChoiceInfo marble = Option(1, "Marble", 100, 60, false, false);
    // With both names empty, the popup has to fill them in from the task. The preview line and the
    // saved object ID come from the option's own task name, so an option left unfilled would show
    // up as an empty name in both.
    marble.taskName.clear();
    marble.groupName.clear();
    Open(ChoiceSelectionMode::Initial, Fountain({marble}));
    Tap(0);
    PressOk();
    EXPECT_THAT(Lines("preview"), ElementsAre("preview clean_fountain=1"));
    EXPECT_EQ(popup->SelectedChoice()->groupName, "Square");
    EXPECT_EQ(farm->saved.at(0).objId, "clean_fountain");
}

// The second press comes 0.05 s after the first tap and is dropped without a preview. The third
// comes at 0.05 + 0.06 = 0.11 s, just past the gap, and counts.
TEST_F(ChoicesPopupTest, ASecondTapWithinATenthOfASecondIsIgnored) {
    Open(ChoiceSelectionMode::Initial);
    Tap(0);
    Frame(0.05f);
    Tile(1)._button->Press();
    EXPECT_EQ(popup->SelectedChoice()->choiceID, 1);
    Frame(0.06f);
    Tile(1)._button->Press();
    EXPECT_EQ(popup->SelectedChoice()->choiceID, 2) << "the gap is over";
    EXPECT_THAT(Lines("preview"), ElementsAre("preview clean_fountain=1", "preview clean_fountain=2"));
}

// The location has three saved states, but only the benches and the lamp are written. The fountain
// is left out because its preview already shows it, and writing its saved state would undo that
// preview.
TEST_F(ChoicesPopupTest, InAChangeATapShowsTheLocationsOtherObjectsAsSaved) {
    farm->locationIndex = 2;
    farm->locationStates = {StateData("clean_fountain", 1), StateData("fix_benches", 1), StateData("lamp", 2)};
    Open(ChoiceSelectionMode::Change,
         Fountain({Option(1, "Marble", 100, 0, false, false), Option(2, "Bronze", 150, 90, true, false)}));
    Tap(1);
    EXPECT_THAT(Lines("state"), ElementsAre("state 2 fix_benches=1", "state 2 lamp=2"));
    ASSERT_TRUE(popup->PreviousChoice().has_value()) << "the option priced 0 is the one in place";
    EXPECT_EQ(popup->PreviousChoice()->choiceID, 1);
}

// Shown through the manager directly, since Open sets the same mode on the farm and the popup and
// leaves IgnoreNonExistentTasks alone. Here the popup runs a Change while the farm is in
// CustomChange, and the preview takes the option's group, "Square", as its location.
TEST_F(ChoicesPopupTest, ACustomChangePreviewsOnTheOptionsLocation) {
    auto inData = std::make_shared<ChoicesPopupInData>();
    inData->TaskInfo = Fountain();
    inData->ChoiceSelectionMode = ChoiceSelectionMode::Change;
    inData->IgnoreNonExistentTasks = true;
    farm->mode = ChoiceSelectionMode::CustomChange;
    ASSERT_TRUE(manager->Show(Popups::PopupID::choices, inData));
    // Past the 0.7 s input wait, as Open would do.
    Run(0.8);
    popup = dynamic_cast<ChoicesPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::choices));
    journal.clear();
    Tap(0);
    EXPECT_THAT(Lines("preview"), ElementsAre("preview at Square clean_fountain=1"));
}

TEST_F(ChoicesPopupTest, ATaskNotFoundOnTheFarmRestoresNothingButStillPreviews) {
    // Without an index the fake farm reports the task as not found, so there are no location
    // states to write back.
    farm->locationIndex.reset();
    Open(ChoiceSelectionMode::Change);
    Tap(0);
    EXPECT_THAT(Lines("preview"), ElementsAre("preview clean_fountain=1"));
    EXPECT_THAT(Lines("state"), IsEmpty());
}

// The times add up from opening: about 0.5 s is before the 1 s start, 1.1 s is just after it, and
// at 1.4 s the first tile is already growing. A tap ends the highlight and moves the hint on to
// OK, whose pulse lasts until it is pressed.
TEST_F(ChoicesPopupTest, TheFirstChoiceOfANewPlayerHighlightsTheTilesThenPulsesOk) {
    farm->completedTasks = 1;
    Open(ChoiceSelectionMode::Initial, Fountain(), false);
    Run(0.5);
    EXPECT_FALSE(popup->IsTutorialHighlightRunning()) << "the highlight starts 1 s after opening";
    Run(0.6);
    EXPECT_TRUE(popup->IsTutorialHighlightRunning());
    Run(0.3);
    EXPECT_GT(Tile(0).GetTransform()->LocalScale().x, 1.0f) << "the first tile grows first";
    Tap(2);
    EXPECT_FALSE(popup->IsTutorialHighlightRunning());
    EXPECT_TRUE(popup->IsOkPulseRunning());
    Run(0.2);
    EXPECT_FLOAT_EQ(Tile(0).GetTransform()->LocalScale().x, 1.0f) << "the tiles shrink back";
    PressOk();
    EXPECT_FALSE(popup->IsOkPulseRunning());
}

TEST_F(ChoicesPopupTest, ASecondTasksChoiceHasNoTutorial) {
    farm->completedTasks = 2;
    Open(ChoiceSelectionMode::Initial, Fountain(), false);
    // Well past the 1 s at which the highlight would have started, so its absence isn't just a
    // matter of time.
    Run(1.5);
    EXPECT_FALSE(popup->IsTutorialHighlightRunning());
    Tap(0);
    EXPECT_FALSE(popup->IsOkPulseRunning());
}

// The two checks fall at about 4.8 s and 5.2 s after opening, so the blinking has to start between
// them.
TEST_F(ChoicesPopupTest, TheTilesBlinkAlongTheRowAfterTheWaitUntilATap) {
    Open(ChoiceSelectionMode::Initial, Fountain(), false);
    Run(4.8);
    EXPECT_FALSE(popup->IsBlinkRowRunning());
    Run(0.4);
    EXPECT_TRUE(popup->IsBlinkRowRunning());
    Tap(0);
    EXPECT_FALSE(popup->IsBlinkRowRunning()) << "a tap pauses the blinking";
}

// The second showing reuses the same object, so whatever the first one left behind would be
// visible: the selection, the option in place, the enabled OK, the open input and the tile
// effects. Going from a change to a first choice also proves that the previous choice is dropped.
TEST_F(ChoicesPopupTest, AKeptPopupStartsTheNextShowingClean) {
    KeepPopupLoaded();
    Open(ChoiceSelectionMode::Change);
    Tap(1);
    popup->CancelButtonClickHandler();
    Run(0.5);
    ASSERT_TRUE(Hidden());
    ChoicesPopup* first = popup;
    // Opened without the wait, because the input must be checked while it is still blocked.
    Open(ChoiceSelectionMode::Initial, Fountain(), false);
    EXPECT_EQ(popup, first) << "the manager kept the popup";
    EXPECT_EQ(popup->SelectedChoice(), nullptr);
    EXPECT_FALSE(popup->PreviousChoice().has_value());
    EXPECT_FALSE(popup->_okButton->Interactable());
    EXPECT_FALSE(popup->IsControlEnabled()) << "input opens again only after the wait";
    for (std::size_t i = 0; i < popup->Tiles().size(); ++i) {
        EXPECT_FALSE(Tile(i)._selectedGoldEffectObj->ActiveSelf());
        EXPECT_FALSE(Tile(i)._selectedEffectObj->ActiveSelf());
    }
}

// A paid choice closes the popup at the end of a payment, and the reused object must not carry
// that payment into its next showing. Open clears the journal, so the only commit line left is the
// one for option 2.
TEST_F(ChoicesPopupTest, AKeptPopupTakesInputAgainAfterAPaidChoice) {
    KeepPopupLoaded();
    Open(ChoiceSelectionMode::Initial);
    ChoicesPopup* first = popup;
    Tap(0);
    PressOk();
    Run(0.5);
    ASSERT_TRUE(Hidden());
    Open(ChoiceSelectionMode::Initial);
    ASSERT_EQ(popup, first);
    Tap(1);
    EXPECT_TRUE(popup->_okButton->IsInteractable());
    PressOk();
    EXPECT_THAT(Lines("commit"), ElementsAre("commit 2 coins"));
}

// Skips Open, which always passes data. The popup has nothing to choose from, so it closes on its
// own, and its callback must not report a cancel.
TEST_F(ChoicesPopupTest, WithoutInDataThePopupHidesItselfNotCancelled) {
    ASSERT_TRUE(manager->Show(Popups::PopupID::choices, nullptr, Closed("choices")));
    Run(0.5);
    EXPECT_THAT(Lines("choices"), ElementsAre("choices(cancelled=0,onStack=1)"));
}

// SetChoiceIfExists takes a tile index, so 0 selects choice ID 1, and two steps on lead to ID 3,
// the last tile.
TEST_F(ChoicesPopupTest, ToolsStepThroughTheChoices) {
    Open(ChoiceSelectionMode::Initial);
    EXPECT_EQ(popup->CurrentTaskName(), "clean_fountain");
    EXPECT_FALSE(popup->IsLastChoiceSelected());
    popup->SetChoiceIfExists(5);
    EXPECT_EQ(popup->SelectedChoice(), nullptr) << "outside the tiles nothing happens";
    popup->SetChoiceIfExists(0);
    EXPECT_EQ(popup->SelectedChoice()->choiceID, 1);
    // 0.15 s keeps the steps further apart than the 0.1 s gap between taps.
    Frame(0.15f);
    popup->SetNextChoice();
    Frame(0.15f);
    popup->SetNextChoice();
    EXPECT_EQ(popup->SelectedChoice()->choiceID, 3);
    EXPECT_TRUE(popup->IsLastChoiceSelected());
}

} // namespace
} // namespace Corvella::Tillora::Testing
