// The daily chase level's tutorial: its first message 1.5 s after the tutorial word arrives, the board words it
// refuses until the tutorial word is played, the second message once, what a player who watched part of it sees,
// and a level without a tutorial word, whose every word passes and which marks nothing watched; the tip message
// when asked for, closed by its "OK".

#include "wordgame/dailychase/DailyChaseController.h"
#include "wordgame/dailychase/DailyChaseTutorial.h"

#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/UISortingChangeble.h"
#include "wordgame/screen/WordBoardGrid.h"

#include "platform/frontend/ScreenReader.h"
#include "platform/ui/Button.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Keeps the record of watched tutorials that the tutorial asks and writes through its services,
// along with a log of the writes and a count of the letter shakes.
class DailyChaseTutorialTest : public Popups::Testing::PopupTest {
protected:
    // Builds a tutorial on the canvas with services bound to the members below. The caller gets a
    // plain pointer and does not delete it. A test that needs an earlier record fills watched
    // before the tutorial gets its word.
    DailyChaseTutorial* Make() {
        DailyChaseTutorialServices services;
        services.DidWatchTutorial = [this](const std::string& name) { return watched.count(name) > 0; };
        // Written to both: watched answers later questions, while recorded keeps order and
        // repeats, which a set would lose.
        services.SetTutorialWatched = [this](const std::string& name) {
            watched.insert(name);
            recorded.push_back(name);
        };
        services.ShakeSelectedLetters = [this] { ++shakes; };
        return DailyChaseTutorial::Create(*canvasObject, std::move(services));
    }

    std::set<std::string> watched;
    std::vector<std::string> recorded;
    int shakes = 0;
};

// Follows the whole course on one tutorial: the wait, a refused word, the tutorial word, and the
// free play after it.
TEST_F(DailyChaseTutorialTest, TheFirstMessageAsksForTheTutorialWordAndOnlyThatWordPasses) {
    DailyChaseTutorial* tutorial = Make();
    tutorial->SetTutorialWord("oat");
    // Together with the 0.2 s below this brackets the delay: not shown at 1.4 s, shown at 1.6 s.
    Run(1.4);
    EXPECT_FALSE(tutorial->IsFirstMessageShown()) << "1.5 s after the word";
    Run(0.2);
    ASSERT_TRUE(tutorial->IsFirstMessageShown());
    // The word was given as "oat"; the message puts it in capitals.
    EXPECT_EQ(tutorial->MessageText(), "Play the word OAT to collect a Bee!");

    // A refusal shakes the selected letters once and records nothing, so the tutorial goes on
    // asking for its word.
    EXPECT_FALSE(tutorial->IsFirstWordTutorialPassed("coat"));
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(recorded.empty());
    // Letter case does not matter: "OAT" matches the "oat" that was set.
    EXPECT_TRUE(tutorial->IsFirstWordTutorialPassed("OAT"));
    // The one accepted word records both steps, the first as played and the second as its message
    // comes up.
    EXPECT_EQ(recorded, (std::vector<std::string>{"first_word_tutorial", "second_word_tutorial"}));
    EXPECT_TRUE(tutorial->IsSecondMessageShown());
    EXPECT_FALSE(tutorial->IsFirstMessageShown());
    EXPECT_EQ(tutorial->MessageText(), "Great! Collect as many Bees as you can!");
    EXPECT_TRUE(tutorial->IsFirstWordTutorialPassed("coat")) << "done: every word passes";
    EXPECT_EQ(shakes, 1);
    tutorial->CloseCurrentTutorial();
    EXPECT_FALSE(tutorial->IsSecondMessageShown());
}

// The tip can come while the first message is still up. It replaces that message on the screen but
// does not end the step behind it.
TEST_F(DailyChaseTutorialTest, TheTipMessageTakesThePlaceOfTheOneShownAndItsOkClosesIt) {
    DailyChaseTutorial* tutorial = Make();
    tutorial->SetTutorialWord("oat");
    Run(1.6);
    ASSERT_TRUE(tutorial->IsFirstMessageShown());
    tutorial->ShowLastWordTutorial();
    EXPECT_TRUE(tutorial->IsLastMessageShown());
    EXPECT_FALSE(tutorial->IsFirstMessageShown());
    EXPECT_EQ(tutorial->MessageText(), "Tip: Find words with Bees on them first!");
    Engine::GameObject* ok = tutorial->GetGameObject()->FindChild("LastWord/CloseButton");
    ASSERT_NE(ok, nullptr);
    ok->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_FALSE(tutorial->IsLastMessageShown());
    EXPECT_EQ(tutorial->MessageText(), "");
    EXPECT_TRUE(recorded.empty()) << "the tip records nothing";
    // Closing the tip passes nothing: "coat" is refused just as before it was shown.
    EXPECT_FALSE(tutorial->IsFirstWordTutorialPassed("coat")) << "the tutorial word is still asked for";
}

// A message fades in over 0.8 s; closed by its "OK" it fades out over 0.5 s and goes, and from the close on it is
// no longer shown, read or pressable. The dimmer under it comes clear when the first message is due, darkens to
// 0.8 with it, stays with the second and goes with the close.
TEST_F(DailyChaseTutorialTest, MessagesFadeInAndAClosedOneFadingOutNoLongerCountsAsShown) {
    DailyChaseTutorial* tutorial = Make();
    // An empty value means that the dimmer is off. That is different from the 0 expected below,
    // where it is on but still clear.
    EXPECT_EQ(tutorial->DimmerAlpha(), std::nullopt);
    tutorial->SetTutorialWord("oat");
    Run(0.1);
    EXPECT_EQ(tutorial->DimmerAlpha(), std::optional<float>(0.0f)) << "on and clear while the message is due";
    // At 1.6 s the message is some 0.1 s into its 0.8 s fade, while the dimmer already has its
    // full darkness.
    Run(1.5);
    ASSERT_TRUE(tutorial->IsFirstMessageShown());
    EXPECT_EQ(tutorial->DimmerAlpha(), std::optional<float>(DailyChaseTutorial::FirstMessageDimming));
    EXPECT_LT(tutorial->MessageAlpha(), 0.5f) << "fading in";
    Run(0.9);
    EXPECT_FLOAT_EQ(tutorial->MessageAlpha(), 1.0f);

    // Playing the word swaps the messages in one step. The dimmer is expected at the same darkness
    // right after it, so there is no flash between the two.
    ASSERT_TRUE(tutorial->IsFirstWordTutorialPassed("oat"));
    ASSERT_TRUE(tutorial->IsSecondMessageShown());
    EXPECT_EQ(tutorial->DimmerAlpha(), std::optional<float>(DailyChaseTutorial::FirstMessageDimming));
    EXPECT_LT(tutorial->MessageAlpha(), 0.1f) << "the second message fades in afresh";
    // Half of the 0.8 s fade, so the alpha has to be around the middle; the wide bounds leave room
    // for the curve and the size of the frames.
    Run(0.4);
    EXPECT_GT(tutorial->MessageAlpha(), 0.3f);
    EXPECT_LT(tutorial->MessageAlpha(), 0.7f);
    Run(0.5);
    EXPECT_FLOAT_EQ(tutorial->MessageAlpha(), 1.0f);

    Engine::GameObject* ok = tutorial->GetGameObject()->FindChild("SecondWord/CloseButton");
    ASSERT_NE(ok, nullptr);
    auto* button = ok->GetComponent<Engine::UI::Button>();
    ASSERT_TRUE(button->IsInteractable());
    button->OnClick().Invoke();
    // Run twice, right at the close and again halfway through the fade, because the message has to
    // count as closed throughout and not just once it is gone.
    const auto closedAtOnce = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(tutorial->IsSecondMessageShown());
        EXPECT_EQ(tutorial->MessageText(), "");
        EXPECT_EQ(tutorial->DimmerAlpha(), std::nullopt);
        EXPECT_FALSE(button->IsInteractable()) << "a fading message takes no press";
        // The screen reader may still list an "OK", but its widget must be gone or not
        // interactable, or a player using the reader could press a button that is fading away.
        for (const auto& action : Engine::Frontend::ScreenReader::Read(*ui).actions) {
            if (action.text == "OK") {
                EXPECT_FALSE(action.widget.Get() != nullptr && action.widget->IsInteractable());
            }
        }
    };
    closedAtOnce("at the close");
    // No frame has run since the press: the message is closed for the code while the player still
    // sees it almost whole.
    EXPECT_GT(tutorial->MessageAlpha(), 0.9f) << "still on screen, fading out";
    // Half of the 0.5 s fade-out, hence an alpha between 0.2 and 0.8.
    Run(0.25);
    closedAtOnce("while it fades");
    EXPECT_GT(tutorial->MessageAlpha(), 0.2f);
    EXPECT_LT(tutorial->MessageAlpha(), 0.8f);
    // Makes 0.6 s since the close, past the end of the fade.
    Run(0.35);
    EXPECT_FLOAT_EQ(tutorial->MessageAlpha(), 0.0f) << "gone";
    // The button's parent is the message object itself, which is switched off once it has faded
    // out.
    EXPECT_FALSE(ok->GetTransform()->Parent()->GetGameObject()->ActiveSelf());

    // Shown again, the tip fades in and is pressable again.
    tutorial->ShowLastWordTutorial();
    EXPECT_TRUE(tutorial->IsLastMessageShown());
    // Past the 0.8 s fade-in, so the tip has to be fully there and its button ready.
    Run(0.9);
    EXPECT_FLOAT_EQ(tutorial->MessageAlpha(), 1.0f);
    EXPECT_TRUE(tutorial->GetGameObject()
                    ->FindChild("LastWord/CloseButton")
                    ->GetComponent<Engine::UI::Button>()
                    ->IsInteractable());
}

// The two steps are remembered apart. With the first one watched, no message comes and "coat"
// passes at once. With just the second one watched, the first message still asks for "oat", and
// playing it brings no second message.
TEST_F(DailyChaseTutorialTest, WhatAPlayerWhoWatchedPartOfItSees) {
    struct Case {
        const char* name;
        std::set<std::string> watched;
        bool firstShown;
        bool coatPasses;
        bool secondShown;
    };
    for (const Case& c : {Case{"first watched", {"first_word_tutorial"}, false, true, false},
                          Case{"second watched", {"second_word_tutorial"}, true, false, false}}) {
        SCOPED_TRACE(c.name);
        // Replaces the whole set, as the tutorial of the case before may have added names to it.
        watched = c.watched;
        recorded.clear();
        DailyChaseTutorial* tutorial = Make();
        tutorial->SetTutorialWord("oat");
        Run(1.6);
        EXPECT_EQ(tutorial->IsFirstMessageShown(), c.firstShown);
        // Asked before "oat", since playing the tutorial word would let "coat" through in either
        // case.
        EXPECT_EQ(tutorial->IsFirstWordTutorialPassed("coat"), c.coatPasses);
        EXPECT_TRUE(tutorial->IsFirstWordTutorialPassed("oat"));
        EXPECT_EQ(tutorial->IsSecondMessageShown(), c.secondShown);
        // With no second message to take its place, the first one is not closed by the word being
        // played.
        EXPECT_EQ(tutorial->IsFirstMessageShown(), c.firstShown) << "the first message stays open";
    }
}

TEST_F(DailyChaseTutorialTest, WithoutATutorialWordEveryWordPassesAndNothingIsWatched) {
    DailyChaseTutorial* tutorial = Make();
    // Well past the 1.5 s at which a message would come if a word had been set.
    Run(2.0);
    EXPECT_FALSE(tutorial->IsFirstMessageShown());
    for (const char* word : {"coat", "oat", "dote"}) {
        // Without a tutorial word there is nothing to compare with, so "oat" is a word like the
        // others here.
        EXPECT_TRUE(tutorial->IsFirstWordTutorialPassed(word)) << word;
    }
    EXPECT_EQ(shakes, 0);
    EXPECT_TRUE(recorded.empty()) << "the next chase level teaches it";
}

// The word can reach the controller before there is a board to put a tutorial over. The controller
// has to hold it and pass it on when InitTutorial makes the tutorial.
TEST_F(DailyChaseTutorialTest, TheControllerKeepsAWordThatCameBeforeTheBoard) {
    DailyChaseTutorialServices services;
    services.DidWatchTutorial = [this](const std::string& name) { return watched.count(name) > 0; };
    // Goes to recorded alone; watched stays empty, so the tutorial counts as new throughout this
    // test.
    services.SetTutorialWatched = [this](const std::string& name) { recorded.push_back(name); };
    DailyChaseController controller(std::move(services));
    EXPECT_TRUE(controller.IsWordTutorialPassed("coat")) << "no tutorial yet";
    controller.SetTutorialWord("oat");
    Engine::GameObject* screen = Engine::GameObject::Create("LevelScreen", canvasObject);
    auto* board = Engine::GameObject::Create("Board", screen)->AddComponent<WordBoardGrid>();
    // No wheel is passed: the controller has to manage the tutorial without one to lift.
    controller.InitTutorial(nullptr, board, nullptr);
    ASSERT_NE(controller.Tutorial(), nullptr);
    // The tutorial hangs beside the board, under the board's parent, and not inside the board.
    EXPECT_EQ(controller.Tutorial()->GetGameObject()->GetTransform()->Parent(), screen->GetTransform())
        << "over the board";
    // No time has run before this, so the delay is counted from InitTutorial although the word was
    // set earlier.
    Run(1.6);
    EXPECT_TRUE(controller.Tutorial()->IsFirstMessageShown());
    EXPECT_FALSE(controller.IsWordTutorialPassed("coat"));
    EXPECT_TRUE(controller.IsWordTutorialPassed("oat"));
    EXPECT_EQ(recorded, (std::vector<std::string>{"first_word_tutorial", "second_word_tutorial"}));
}

// A chase level numbered 1 (a player who has won no level yet: the chase level counts as the next main level) is
// the level on which the level screen runs its words tutorial, which lets only its guided word through: the chase
// tutorial then stays out of its way and teaches on a later chase level.
TEST_F(DailyChaseTutorialTest, OnAChaseLevelNumberedOneTheWordsTutorialGuidesAndTheChaseTutorialWaits) {
    // Each level is tried with the word before and after the board, because the controller must
    // come to the same decision whichever of the two arrives last.
    struct Case {
        const char* name;
        std::int32_t level;
        bool wordBeforeBoard;
        bool chaseTeaches;
    };
    for (const Case& c : {Case{"level 1, word first", 1, true, false}, Case{"level 1, board first", 1, false, false},
                          Case{"level 2, word first", 2, true, true}, Case{"level 2, board first", 2, false, true}}) {
        SCOPED_TRACE(c.name);
        recorded.clear();
        DailyChaseTutorialServices services;
        services.DidWatchTutorial = [this](const std::string& name) { return watched.count(name) > 0; };
        services.SetTutorialWatched = [this](const std::string& name) { recorded.push_back(name); };
        DailyChaseLevelViewServices views;
        // The level is captured by value, so the service does not refer to the loop's case.
        views.LevelNumber = [level = c.level](const WordBoardGrid&) { return level; };
        DailyChaseController controller(std::move(services), std::move(views));
        Engine::GameObject* screen = Engine::GameObject::Create("LevelScreen", canvasObject);
        auto* board = Engine::GameObject::Create("Board", screen)->AddComponent<WordBoardGrid>();
        if (c.wordBeforeBoard) {
            controller.SetTutorialWord("oat");
        }
        // The level number is asked for with a board, so this is the first call here that gives
        // the controller one to ask about.
        controller.InitTutorial(nullptr, board, nullptr);
        if (!c.wordBeforeBoard) {
            controller.SetTutorialWord("oat");
        }
        EXPECT_EQ(controller.TutorialStandsAside(), !c.chaseTeaches);
        Run(1.6);
        // The tutorial object is made even when it stands aside; what is held back is its message
        // and its check of the words.
        ASSERT_NE(controller.Tutorial(), nullptr);
        EXPECT_EQ(controller.Tutorial()->IsFirstMessageShown(), c.chaseTeaches);
        // On level 1 "coat" passes the chase tutorial, which leaves the refusing to the level
        // screen's own words tutorial; on level 2 it is refused.
        EXPECT_EQ(controller.IsWordTutorialPassed("coat"), !c.chaseTeaches) << "the words tutorial's word passes";
        EXPECT_TRUE(controller.IsWordTutorialPassed("oat"));
        const std::vector<std::string> taught{"first_word_tutorial", "second_word_tutorial"};
        // On level 1 even playing "oat" records nothing, so the chase tutorial is still unwatched
        // on the next chase level.
        EXPECT_EQ(recorded, c.chaseTeaches ? taught : std::vector<std::string>{})
            << "nothing watched: the next chase level teaches it";
    }
}

// Ties the lift to the first message and not to the arrival of the word, and its end to the
// tutorial word and not to just any word played.
TEST_F(DailyChaseTutorialTest, TheWheelIsLiftedWithTheFirstMessageAndPutBackWhenTheWordIsPlayed) {
    // No services are given, so the tutorial has no record to ask and none to write: the first
    // message comes as for a new player.
    DailyChaseController controller({});
    controller.SetTutorialWord("oat");
    Engine::GameObject* screen = Engine::GameObject::Create("LevelScreen", canvasObject);
    auto* board = Engine::GameObject::Create("Board", screen)->AddComponent<WordBoardGrid>();
    Engine::GameObject* wheelObject = Engine::GameObject::Create("Wheel", screen);
    // Switched off before the wheel component is added; the test uses no more of the wheel than
    // its two sorting fields.
    wheelObject->SetActive(false);
    auto* wheel = wheelObject->AddComponent<LetterWheel>();
    // Makes an object with its own canvas at order 0, so that the orders 1 and 2 read after the
    // lift can only come from the lift.
    const auto sortingOf = [](Engine::GameObject* parent, const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        go->AddComponent<Engine::UI::Canvas>()->SetSortingOrder(0);
        auto* sorting = go->AddComponent<UISortingChangeble>();
        sorting->dynamicObjectName = name;
        return sorting;
    };
    wheel->wheelSorting.Reset(sortingOf(screen, "WheelSorting"));
    wheel->shuffleSorting.Reset(sortingOf(screen, "ShuffleSorting"));
    controller.InitTutorial(nullptr, board, wheel);

    // The same bracket around 1.5 s as for the message: at 1.4 s the wheel must still lie in its
    // usual layer.
    Run(1.4);
    EXPECT_FALSE(wheel->wheelSorting->IsOverriding()) << "lifted with the first message";
    Run(0.2);
    ASSERT_TRUE(controller.Tutorial()->IsFirstMessageShown());
    struct Lift {
        UISortingChangeble* sorting;
        std::int32_t order;
    };
    // Both go to the tutorial's layer, with the shuffle button one order above the wheel so that
    // it is drawn over it.
    for (const Lift& lift : {Lift{wheel->wheelSorting.Get(), 1}, Lift{wheel->shuffleSorting.Get(), 2}}) {
        SCOPED_TRACE(lift.sorting->DynamicObjectName());
        EXPECT_TRUE(lift.sorting->IsOverriding());
        EXPECT_EQ(lift.sorting->SortingLayerName(), DailyChaseController::TutorialSortingLayer);
        EXPECT_EQ(lift.sorting->GetGameObject()->GetComponent<Engine::UI::Canvas>()->SortingOrder(), lift.order);
    }
    // A refused word leaves the wheel lifted, so the player can try again above the dimmer.
    EXPECT_FALSE(controller.IsWordTutorialPassed("coat"));
    EXPECT_TRUE(wheel->wheelSorting->IsOverriding()) << "until the tutorial word is played";
    EXPECT_TRUE(controller.IsWordTutorialPassed("oat"));
    // Put back within the call that accepts the word: no frame runs between the two.
    EXPECT_FALSE(wheel->wheelSorting->IsOverriding());
    EXPECT_FALSE(wheel->shuffleSorting->IsOverriding());
}

} // namespace
} // namespace Corvella::Tillora::Presentation
