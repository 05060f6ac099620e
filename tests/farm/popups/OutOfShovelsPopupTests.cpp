/*
 * Opens the popup for missing shovels and checks its wording and where its close and play buttons
 * lead. The farm's hooks write to a list of steps, which tells a started level from a requested
 * download. The flag passed in the popup's input data decides who acts on play: with false the
 * popup deals with the farm itself, with true it hands the choice back to its opener.
 */
#include "farm/popups/OutOfShovelsPopup.h"

#include "FarmPopupsTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Popups::PopupID;
using Testing::FarmPopupTest;

class OutOfShovelsPopupTest : public FarmPopupTest {
protected:
    OutOfShovelsPopupTest() {
        farm.IsNextLevelLoaded = [this] { return levelLoaded; };
        // The number of open popups is read at the moment the level starts, so the step records
        // whether they were closed before or after.
        farm.PlayLevelFromFarm = [this] { steps.push_back("play level (popups open: " + Open_() + ")"); };
        farm.StartLevelDownload = [this] { steps.push_back("download level"); };
    }
    std::string Open_() const { return std::to_string(manager->ActivePopupsCount()); }
    OutOfShovelsPopup* Show(bool levelCompletedPlacement = false) {
        return Open<OutOfShovelsPopup>(PopupID::out_of_shovels, "out_of_shovels_popup.json",
                                       std::make_shared<OutOfShovelsPopupInData>(levelCompletedPlacement));
    }

    bool levelLoaded = true;
    std::vector<std::string> steps;
};

TEST_F(OutOfShovelsPopupTest, WordingFollowsTheMissingShovels) {
    struct Case {
        std::int64_t missing;
        bool plural;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.missing);
        switchController->shovels = c.missing;
        OutOfShovelsPopup* popup = Show();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->levelsText), c.plural);
        EXPECT_EQ(Shown(popup->levelText), !c.plural);
        EXPECT_EQ(TextOf(popup->textToChange), std::to_string(c.missing));
        EXPECT_EQ(sounds->Count(Audio::AudioIndex::negative_sound), 1);
        // The popup is closed and the played sounds forgotten before the next case, as each case
        // expects a newly opened popup and exactly one negative sound.
        popup->CloseX();
        Run(1);
        sounds->played.clear();
    }
}

// Declining is a regular answer: it is reported as an event and closes with cancelled=0.
TEST_F(OutOfShovelsPopupTest, CloseButtonDeclinesAndClosesNotCancelled) {
    switchController->shovels = 2;
    OutOfShovelsPopup* popup = Show();
    Click(popup->_closedButton);
    EXPECT_EQ(Events("out_of_shovels"), std::vector<std::string>{"out_of_shovels_dialog_close(action=declined)"});
    EXPECT_NE(std::find(journal.begin(), journal.end(), "closed(cancelled=0,onStack=1)"), journal.end());
    EXPECT_TRUE(steps.empty());
}

TEST_F(OutOfShovelsPopupTest, PlayFromTheFarmClosesEveryPopupThenStartsTheLevel) {
    OutOfShovelsPopup* popup = Show();
    Click(popup->_playButton);
    EXPECT_EQ(Events("out_of_shovels"), std::vector<std::string>{"out_of_shovels_dialog_close(action=play)"});
    EXPECT_EQ(steps, std::vector<std::string>{"play level (popups open: 0)"});
    EXPECT_TRUE(errors->events.empty());
}

// The popup must neither start the level nor fail silently. It records the error, asks for the
// download and shows a message, which needs one more frame to become active.
TEST_F(OutOfShovelsPopupTest, PlayWithTheLevelNotLoadedReportsItAndDownloadsAgain) {
    levelLoaded = false;
    OutOfShovelsPopup* popup = Show();
    Click(popup->_playButton);
    Frame(0.001f);
    EXPECT_EQ(errors->events, std::vector<std::string>{"14:Level not loaded yet"});
    EXPECT_EQ(steps, std::vector<std::string>{"download level"});
    EXPECT_TRUE(manager->HasActivePopup(PopupID::message));
}

TEST_F(OutOfShovelsPopupTest, PlayFromALevelCompletedFlowHandsTheLevelToItsOpener) {
    ShippedTemplate(PopupID::out_of_shovels, "out_of_shovels_popup.json");
    std::shared_ptr<OutOfShovelsPopupOutData> out;
    bool cancelled = false;
    // Shown through the manager and not through the Show helper, since the result arrives in the
    // close callback.
    ASSERT_TRUE(manager->Show(PopupID::out_of_shovels, std::make_shared<OutOfShovelsPopupInData>(true),
                              [&](bool wasCancelled, Popups::PopupDataPtr data) {
                                  cancelled = wasCancelled;
                                  out = std::dynamic_pointer_cast<OutOfShovelsPopupOutData>(data);
                              }));
    Frame(0.001f);
    auto* popup = dynamic_cast<OutOfShovelsPopup*>(manager->GetPopupByIdIfLoaded(PopupID::out_of_shovels));
    ASSERT_NE(popup, nullptr);
    Click(popup->_playButton);
    // The popup closes as cancelled even though play was chosen, so an opener has to read
    // PlayNextLevelSelected and not the cancelled flag. No event is sent and no farm hook runs.
    EXPECT_TRUE(cancelled);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->PlayNextLevelSelected);
    EXPECT_TRUE(Events("out_of_shovels").empty());
    EXPECT_TRUE(steps.empty());
}

} // namespace
} // namespace Corvella::Tillora
