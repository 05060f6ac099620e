/*
 * Drives the word tutorial from start to end through its controller, with fakes for the overlay,
 * scene, sorting and timers. The overlay, the sorting fake and the end callback write to one
 * shared journal, so a test can compare the order of effects across all three. Steps that come
 * later than the start wait in the fake timers until a test advances them. Tests clear the journal
 * between phases, so that an expectation covers just what happened since then.
 */
#include "wordgame/tutorials/SagaWordTutorialStrategy.h"

#include "LevelTutorialsTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "story/tutorials/InGameTutorialController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace Testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A saga level whose wheel holds QU, I, T and a second T; the tutorial teaches "QUITT" (a word with a two-letter
// tile and a repeated letter). The last board cell carries no sorting override.
class SagaWordTutorialTest : public ::testing::Test {
protected:
    SagaWordTutorialTest() {
        scene->boardCells = {{"cell-0", {}}, {"cell-1", {}}, {"", {}}};
        // The x values rise in the order the word visits the tiles, not in wheel order: QUITT goes
        // through indices 1, 2, 0, 3, which gives x = 10, 20, 30, 40. A hand path built in wheel
        // order would start at 30 and fail the check.
        scene->wheelTiles = {{"tile-T", {30, 0, 0}}, {"tile-QU", {10, 0, 0}}, {"tile-I", {20, 0, 0}}, {"", {40, 0, 0}}};
        scene->wheelTexts = {"T", "QU", "I", "T"};
        scene->hiddenWord = "QUITT";
        scene->hiddenWordLetters = {"Q", "U", "I", "T", "T"};
        strategy->SetUISortingData(
            {Story::TutorialSortingConst{.ObjectName = "", .sortingLayerName = "Tutorial", .layer = 5}});
        strategy->disappearEffectTime = 0.2f;
        // Localized is null, so the tests expect the English sentence. The timer callback captures
        // the fixture and hands the work to the fake timers, so nothing delayed runs until a test
        // calls Advance.
        strategy->SetServices(Story::TutorialStrategyServices{
            .Popups = nullptr,
            .Sorting = std::make_shared<FakeSorting>(journal),
            .CallAfter = [this](float seconds,
                                std::function<void()> callback) { timers.CallAfter(seconds, std::move(callback)); },
            .Localized = nullptr,
            .Logger = nullptr,
            .SetTutorialWatched = nullptr});
        controller->Register(strategy);
        controller->Init();
    }

    void Start() {
        controller->TutorialStartCommand(
            "SagaFirstWord", [this] { journal->push_back("ended"); }, nullptr);
    }

    // Declaration order matters here: the initializers run from top to bottom, and the overlay
    // needs the journal, while the strategy needs the overlay, scene and messenger. Destruction
    // runs the other way, so the fixture lets go of the strategy before the timers its callback
    // refers to.
    Journal journal = std::make_shared<std::vector<std::string>>();
    FakeTimers timers;
    std::shared_ptr<FakeOverlay> view = std::make_shared<FakeOverlay>(journal);
    std::shared_ptr<FakeScene> scene = std::make_shared<FakeScene>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<SagaWordTutorialStrategy> strategy =
        std::make_shared<SagaWordTutorialStrategy>(view, scene, messenger);
    std::shared_ptr<Story::InGameTutorialController> controller = std::make_shared<Story::InGameTutorialController>();
};

TEST_F(SagaWordTutorialTest, StepZero_AsksForTheWordAndTracesItsTilesOnTheWheel) {
    Start();

    // The QU tile covers Q and U; the repeated T takes the second T tile (which carries no sorting override).
    EXPECT_THAT(strategy->WordSortingChangableList(), ElementsAre(1u, 2u, 0u, 3u));
    EXPECT_THAT(*journal,
                ElementsAre("show view", "blocker on", "arrow off", "info circle", "hand off", "trigger off",
                            "text Swipe the word <color=#ED00E9>QUITT</color> at 0", "board blocked", "text appears",
                            "lift tile-QU to Tutorial 10", "lift tile-I to Tutorial 10", "lift tile-T to Tutorial 10"));

    journal->clear();
    timers.Advance(0.3f);
    EXPECT_THAT(*journal, ElementsAre("lift cell-0 to Tutorial 1", "lift cell-1 to Tutorial 1"));

    journal->clear();
    // This brings the total to 2.0 seconds after the start. The hand must be showing by then, with
    // one point for each of the four tiles, although the word has five letters.
    timers.Advance(1.7f);
    EXPECT_THAT(*journal, ElementsAre("hand on 4"));
    ASSERT_EQ(view->handPath.size(), 4u);
    EXPECT_EQ(view->handPath[0].x, 10.0f);
    EXPECT_EQ(view->handPath[3].x, 40.0f);
}

TEST_F(SagaWordTutorialTest, PlayedWord_EndsItOnceAndASecondStartDoesNothing) {
    Start();
    journal->clear();

    controller->TutorialTriggerActionHandler("SagaFirstWord");

    EXPECT_THAT(*journal, ElementsAre("hand off", "arrow off", "hide", "restore sorting", "board free", "ended"));
    EXPECT_FALSE(controller->IsTutorialActive());
    EXPECT_TRUE(strategy->IsTutorialCompleted());
    // The hand and the board lift that were still pending do not come any more.
    journal->clear();
    // Three seconds is past both moments used in the test above, 0.3 for the board cells and 2.0
    // for the hand, so a callback that still acted would show in the journal.
    timers.Advance(3.0f);
    EXPECT_THAT(*journal, IsEmpty());

    // The journal stays empty, so the end callback passed with this second start is not called
    // either.
    Start();
    EXPECT_THAT(*journal, IsEmpty());
}

TEST_F(SagaWordTutorialTest, DraggingLettersHidesTheTextUntilTheFingerLifts) {
    Start();
    journal->clear();

    // True stands for letters being selected and hides the text box; false brings the box back and
    // plays the text's appearance again.
    MessengerExtensions::Send(*messenger, SelectedLettersMessage(true));
    MessengerExtensions::Send(*messenger, SelectedLettersMessage(false));
    EXPECT_THAT(*journal, ElementsAre("text box off", "text box on", "text appears"));

    // After the end the strategy listens no more.
    controller->TutorialTriggerActionHandler("SagaFirstWord");
    journal->clear();
    MessengerExtensions::Send(*messenger, SelectedLettersMessage(true));
    EXPECT_THAT(*journal, IsEmpty());
}

TEST_F(SagaWordTutorialTest, NoHiddenWord_ShowsTheTextWithAnEmptyWordAndLiftsNoTile) {
    // The five entries of hiddenWordLetters stay in place, so the empty list shows that a missing
    // word alone is enough to stop the tile search. The change works after construction because
    // the strategy shares this scene object.
    scene->hiddenWord.clear();
    Start();
    EXPECT_THAT(strategy->WordSortingChangableList(), IsEmpty());
    EXPECT_THAT(*journal, ::testing::Contains("text Swipe the word <color=#ED00E9></color> at 0"));
}

TEST_F(SagaWordTutorialTest, FailingStep_WindsTheTutorialDownAndFreesTheBoard) {
    // A wheel that reports fewer tiles than texts makes the lifting fail.
    scene->wheelTiles.resize(1);
    // The first tile of the path is index 1, but index 0 is now the last valid one. The failure
    // must stay inside the start command: an exception that got out would end the test here.
    Start();

    EXPECT_THAT(*journal, ::testing::IsSupersetOf({"hide", "restore sorting", "board free", "ended"}));
    // After a played word "ended" comes last; on this path the end callback has already run when
    // the board is freed.
    EXPECT_EQ(journal->back(), "board free");
    EXPECT_FALSE(controller->IsTutorialActive());
}

} // namespace
} // namespace Corvella::Tillora
